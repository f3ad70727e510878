/*
 * Synthesises the clips on a worker thread that shares only the Work block with this object. The
 * worker fills samples and then sets done; HandOverWhenMade reads samples only after seeing done,
 * so they need no lock.
 */
#include "platform/native/ClipSynthesis.hpp"

#include <utility>

namespace korvana {

ClipSynthesis::ClipSynthesis(const AssetCatalog& clips, int sampleRate)
    : work_(std::make_shared<Work>()) {
    for (const auto& clip : clips.Clips())
        work_->synths.push_back(clip->synth);
    // Sized before the thread starts, so the worker fills existing slots and the outer vector
    // never reallocates.
    work_->samples.resize(work_->synths.size());
    // The synthesis functions are copies: the catalog may go while the thread still runs.
    thread_ = std::thread([work = work_, sampleRate] {
        for (size_t i = 0; i < work->synths.size() && !work->stop; ++i)
            AssetCatalog::Synthesize(work->synths[i], sampleRate, work->samples[i]);
        work->done = true;
    });
}

ClipSynthesis::~ClipSynthesis() {
    // Not joinable once HandOverWhenMade has joined it.
    if (!thread_.joinable())
        return;
    work_->stop = true;
    thread_.detach();
}

bool ClipSynthesis::HandOverWhenMade(OpenAlAudio& audio) {
    if (handedOver_ || !work_->done)
        return handedOver_;
    thread_.join();
    audio.KeepClips(std::move(work_->samples));
    handedOver_ = true;
    return true;
}

}  // namespace korvana
