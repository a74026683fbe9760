// How many threads a scene file is read and written on: the machine's cores, at most
// eight (by then the text is made about as fast as the file gives or takes it).
#pragma once

#include <algorithm>
#include <thread>

namespace plyhost {

inline unsigned SceneFileThreads() { return std::clamp(std::thread::hardware_concurrency(), 1U, 8U); }

}  // namespace plyhost
