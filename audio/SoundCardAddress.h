#pragma once
// The sound card the segments play through, or null: the sound card records itself when it is
// created and clears it when it goes.
class SoundCard;

SoundCard* SoundCardAddress();
