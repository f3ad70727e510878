// The browser's side of the sound: the page's audio context (made by WebAudio) starts
// suspended until the player touches the page, and a hidden page should not keep it running.
#pragma once

namespace korvana {

// Resumes the audio context; call from a touch, click or key handler (a gesture).
void ResumeBrowserAudio();
void SuspendBrowserAudio();

}  // namespace korvana
