#pragma once

namespace eng::ads {

// How a load ends. Tests queue outcomes on the network to stage cases the dice rarely give.
enum class LoadOutcome {
    Fill,        // an ad, no error
    NoFill,      // no ad, a "No fill." error
    Error,       // no ad, an internal error
    AdAndError,  // an ad and an error together (a confused service)
    Nothing,     // neither an ad nor an error
};

}  // namespace eng::ads
