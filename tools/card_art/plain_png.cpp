/*
 * Converts an image to RGBA bytes and streams them through libpng into a QFile, using callbacks
 * for output. Failures inside libpng jump back into writePng, which frees its structures and
 * returns false.
 */
#include "plain_png.h"

#include <QFile>

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace tavumo::art {
namespace {

// png_error does not return: it jumps to the setjmp point in writePng, so a short write ends the
// whole picture.
void writeToFile(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<QFile*>(png_get_io_ptr(png));
    if (file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void flushFile(png_structp png) {
    static_cast<QFile*>(png_get_io_ptr(png))->flush();
}

// The libpng part, apart, since its error handling jumps out of the function.
bool writePng(QFile& file, const QImage& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error lands here a second time with a nonzero value. The file and image belong to
    // the caller, so only the two libpng structures need freeing.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, writeToFile, flushFile);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < rgba.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePlainPng(const QImage& image, const QString& path) {
    // Straight alpha in the file: every decoder reads it the same way.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    // The null check comes first, so an image that failed to convert does not empty an existing
    // file.
    if (rgba.isNull() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The flush brings out an error that buffering would otherwise hide until the file closes.
    return writePng(file, rgba) && file.flush();
}

}  // namespace tavumo::art
