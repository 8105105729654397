#pragma once

namespace render {

// Keeps the GL driver libraries loaded until the process ends (they are never unloaded in practice), so that a
// leak check at exit can still name the allocations the drivers keep for the life of the process.
void PinDriverModules();

}  // namespace render
