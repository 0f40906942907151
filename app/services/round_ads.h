#pragma once

namespace tavumo {

// The advertising hook of a finished round. This desktop edition shows no advertising: both
// steps complete at once and do nothing, so the table can call them unconditionally.
class RoundAds {
public:
    static RoundAds& instance();

    void initialize() {}
    void onRoundEnd() {}

private:
    RoundAds() = default;
};

}  // namespace tavumo
