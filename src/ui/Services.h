#pragma once

class Folders;
class WavePlayer;
class MusicHost;
class RandomSource;
class Dialogs;
class Navigator;
class Pointer;

// The platform services a screen is given. The application object builds the real ones once and
// hands them to every screen it creates; tests hand recording fakes. A screen takes them as
// `const Services&` and keeps a copy: the copy holds the same references, so it refers to the same
// services and does not depend on the struct it was copied from.
struct Services {
    const Folders& folders;
    WavePlayer& wave;
    MusicHost& music;
    RandomSource& random;
    Dialogs& dialogs;
    Navigator& navigator;
    const Pointer& pointer; // the mouse cursor the watching eyes follow
};
