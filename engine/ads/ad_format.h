#pragma once

namespace eng::ads {

enum class AdFormat { Rewarded, Interstitial };

}  // namespace eng::ads
