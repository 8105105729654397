/*
 * Offers the library's static entry points: getter and setter pairs become root tweens, and global
 * commands go to the current engine's TweenSystem. Creation runs through LaunchValue to
 * RegisterRoot, which uses Get and so makes the system on first use. The global commands use Find
 * instead, so counting or killing tweens creates nothing and answers 0 when no system exists yet.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace tweening {

// ValueTween.h only declares this; defining it here keeps TweenSystem.h out of that header.
void RegisterRoot(std::shared_ptr<TweenCore> core) { TweenSystem::Get().Add(std::move(core)); }

// The null object ties the tween to nothing; its life follows an object only after the caller uses
// SetTarget.
Tweener MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return LaunchValue<float>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tweener MakeTo(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  return LaunchValue<int>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tweener MakeTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
  return LaunchValue<Vector2>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tweener MakeTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return LaunchValue<Vector3>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tweener MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return LaunchValue<Color>(nullptr, std::move(getter), std::move(setter), end, duration);
}

}  // namespace tweening

// The interval must be appended before the callback: with a delay of 2 the callback then sits at 2
// seconds, not at 0.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  Sequence s = Sequence::Create();
  s.AppendInterval(delay).AppendCallback(std::move(callback)).SetUpdate(unscaledTime);
  return s;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->KillAll(complete) : 0;
}

int Tweens::CompleteAll(bool withCallbacks) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->CompleteAll(withCallbacks) : 0;
}

// A null target matches nothing and gives 0 without reaching the system.
int Tweens::Kill(const Object* target, bool complete) {
  TweenSystem* s = TweenSystem::Find();
  return s && target ? s->Kill(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
  TweenSystem* s = TweenSystem::Find();
  return s && target ? s->Complete(target) : 0;
}

int Tweens::PauseAll() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->SetPlaying(false) : 0;
}

int Tweens::PlayAll() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->SetPlaying(true) : 0;
}

int Tweens::PlayingCount() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->PlayingCount() : 0;
}

int Tweens::ActiveCount() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->ActiveCount() : 0;
}

// The default lives on TweenCore, not in the system, so it can be set before any system exists.
void Tweens::SetDefaultEase(Ease ease) { tweening::TweenCore::defaultEase = ease; }

Ease Tweens::defaultEase() { return tweening::TweenCore::defaultEase; }

}  // namespace engine
