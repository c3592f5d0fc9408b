#pragma once
// The audio coordinator every sound registers with, or null.
class iAudio;

iAudio* AudioAddress();
void setAudioAddress(iAudio* audio);
