// Lays the generated cards out on one sheet to judge them together:
//   tavumo_contact_sheet <asset folder> <sheet.png> [card height]
// Rows: one suit each (ace to king), then the back and the two Jokers. The default card height
// is the files' own; a small height (say 60) shows how the cards read in a hand on the table.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tavumo_contact_sheet <asset folder> <sheet.png> [height]\n");
        return 2;
    }
    const QDir cards(QDir(args.at(1)).filePath(QStringLiteral("cards")));
    const int height = args.size() > 3 ? args.at(3).toInt() : 350;
    const int width = height * 250 / 350;
    const int gap = std::max(4, height / 20);

    const QStringList ranks = {
        QStringLiteral("ace"), QStringLiteral("2"),    QStringLiteral("3"),
        QStringLiteral("4"),   QStringLiteral("5"),    QStringLiteral("6"),
        QStringLiteral("7"),   QStringLiteral("8"),    QStringLiteral("9"),
        QStringLiteral("10"),  QStringLiteral("jack"), QStringLiteral("queen"),
        QStringLiteral("king")};
    const QStringList suits = {QStringLiteral("hearts"), QStringLiteral("diamonds"),
                               QStringLiteral("clubs"), QStringLiteral("spades")};
    QList<QStringList> rows;
    for (const QString& suit : suits) {
        QStringList row;
        for (const QString& rank : ranks) row << rank + QLatin1Char('_') + suit;
        rows << row;
    }
    rows << QStringList{QStringLiteral("back_blue"), QStringLiteral("joker_red"),
                        QStringLiteral("joker_black")};

    QImage sheet(gap + 13 * (width + gap), gap + int(rows.size()) * (height + gap),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor::fromRgba(0xFF154B3A));  // the felt green the cards lie on
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int missing = 0;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QImageReader reader(cards.filePath(rows[r][c] + QStringLiteral(".png")));
            const QImage card = reader.read();
            if (card.isNull()) {
                std::fprintf(stderr, "contact_sheet: %s: %s\n", qPrintable(rows[r][c]),
                             qPrintable(reader.errorString()));
                ++missing;
                continue;
            }
            p.drawImage(QRectF(gap + c * (width + gap), gap + r * (height + gap), width, height),
                        card);
        }
    }
    p.end();
    if (!sheet.save(args.at(2))) return 1;
    return missing == 0 ? 0 : 1;
}
