/*
 * Runs the queued load through the same Resources::Load a synchronous caller uses.
 */
#include "engine/resources/ResourceRequest.h"

#include "engine/resources/Resources.h"

namespace engine {

void ResourceRequest::Execute() { asset_ = Resources::Load(path_, type_); }

}  // namespace engine
