/*
 * Holds the process-wide counter by which caches notice that UI components came or went.
 */
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
uint64_t g_structureVersion = 1;
}  // namespace

uint64_t UIBehaviour::structureVersion() { return g_structureVersion; }
void UIBehaviour::BumpStructureVersion() { ++g_structureVersion; }

}  // namespace engine
