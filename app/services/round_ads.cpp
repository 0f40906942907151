/*
 * Hands every caller one shared hook object, built on the first call.
 */
#include "services/round_ads.h"

namespace tavumo {

RoundAds& RoundAds::instance() {
    static RoundAds ads;
    return ads;
}

}  // namespace tavumo
