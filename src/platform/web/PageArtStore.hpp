// The painted atlas kept in the browser between visits (IndexedDB, which the page's shell
// reads while the game downloads and starts), so that a later visit of the same build skips
// painting. The bytes are the desktop's atlas file (AtlasCache.hpp) under the build's key: the name
// of the program's file, which carries its content's hash. Whatever is wrong with them (another
// build, cut short, changed) means painting afresh, as on the desktop.
#pragma once

#include "platform/gl/Atlas.hpp"

namespace korvana {

// Whether the shell is done reading the store (it reads it while the game starts): until
// then PageArtPainting cannot tell whether there is art to read or to paint.
bool KeptArtRead();

// Where the page's atlas comes from and goes: what the shell found kept (handed over once)
// and the way back to the store.
AtlasPainting PageArtPainting();

}  // namespace korvana
