// The sound's clips made on a thread of their own while the window starts: the music alone
// takes a quarter of a second, which the first frame no longer waits for.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/glfw/OpenAlAudio.hpp"

namespace korvana {

class ClipSynthesis {
  public:
    // Starts making every clip of the catalog at `sampleRate`.
    ClipSynthesis(const AssetCatalog& clips, int sampleRate);
    // A game that ends before the clips are made does not wait for them: the thread stops
    // after the clip it is making and touches nothing but its own share.
    ~ClipSynthesis();
    ClipSynthesis(const ClipSynthesis&) = delete;
    ClipSynthesis& operator=(const ClipSynthesis&) = delete;

    // Once a frame: hands the clips to `audio` once all are made. True from then on.
    bool HandOverWhenMade(OpenAlAudio& audio);

  private:
    // What the thread works from and makes, in the catalog's order.
    struct Work {
        std::vector<SynthFunction> synths;
        std::vector<std::vector<int16_t>> samples;
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<Work> work_;
    std::thread thread_;
    bool handedOver_ = false;
};

}  // namespace korvana
