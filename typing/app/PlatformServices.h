#pragma once

#include "GameServices.h"

// What the window code needs of the platform beyond the engine's needs: the wait before a
// warning. Tests substitute a recorder for the whole of it.
class PlatformServices : public GameServices {
public:
    virtual void Sleep(int durationMs) = 0;
};
