/*
 * Backs the typed loads of the header with untyped steps: fetch an asset, copy it if it is a
 * template, or wait for it in a coroutine.
 */
#include "city_foundation/ResMgr.h"

#include "city_foundation/MonoMgr.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace City {

namespace {
// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
engine::Coroutine ReallyLoadAsync(std::string name, std::type_index type,
                                  std::function<void(std::shared_ptr<engine::Asset>)> done) {
  std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(name, type);
  auto arrived = [request] { return request->isDone(); };
  co_await engine::WaitUntil(arrived);
  // Called even when no asset arrived, so the callback must accept null.
  done(request->asset());
}
}  // namespace

std::shared_ptr<engine::Asset> ResMgr::Fetch(const std::string& name, std::type_index type) {
  return engine::Resources::Load(name, type);
}

engine::GameObject* ResMgr::Instantiate(const std::shared_ptr<engine::Asset>& asset, engine::Transform* parent) {
  auto tmpl = std::dynamic_pointer_cast<engine::Template>(asset);
  // Covers both a missing asset and one that is not a template.
  if (!tmpl) return nullptr;
  try {
    return engine::Object::Instantiate(tmpl, parent);
  } catch (const engine::TemplateError& e) {
    // A template that cannot be built is logged and gives null, the same result callers get for a
    // missing one.
    engine::Debug::LogError(std::string("ResMgr: ") + e.what());
    return nullptr;
  }
}

void ResMgr::StartAsync(const std::string& name, std::type_index type,
                        std::function<void(std::shared_ptr<engine::Asset>)> done) {
  MonoMgr::Inst().StartSequence(ReallyLoadAsync(name, type, std::move(done)));
}

}  // namespace City
