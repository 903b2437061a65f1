// Sound requests: the game asks for a sound by resource path ("Sounds/button") and the front end
// plays what was asked at the end of each frame. Headless runs only collect them (tests read them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::Audio {

void Play(std::string_view resourcePath);
// Everything asked since the last call, in order.
std::vector<std::string> TakeRequests();

}  // namespace host::Audio
