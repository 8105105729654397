#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;
class RectTransform;

// Tweens of transforms and rectangles. Each starts playing at once, reads its start value when its delay ends
// and is dropped quietly if the transform is destroyed. A null transform gives an empty handle.

// World or local position, all axes or one (the other axes stay free for other tweens). snapping rounds to
// whole units.
Tweener DOMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tweener DOMoveX(Transform* t, float end, float duration, bool snapping = false);
Tweener DOMoveY(Transform* t, float end, float duration, bool snapping = false);
Tweener DOMoveZ(Transform* t, float end, float duration, bool snapping = false);
Tweener DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tweener DOLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
Tweener DOLocalMoveY(Transform* t, float end, float duration, bool snapping = false);
Tweener DOLocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

// Local scale (a float scales all three axes alike).
Tweener DOScale(Transform* t, Vector3 end, float duration);
Tweener DOScale(Transform* t, float end, float duration);
Tweener DOScaleX(Transform* t, float end, float duration);
Tweener DOScaleY(Transform* t, float end, float duration);
Tweener DOScaleZ(Transform* t, float end, float duration);

// Rotation to Euler angles (degrees), world or local.
Tweener DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Shakes the local rotation around its start value and ends exactly on it. strength: the largest angle per axis
// (each shaken axis swings to the other side at every shake); vibrato: shakes per second; randomness (0..180):
// a swing may fall short by up to randomness / 180 of the strength; fadeOut: the shakes die down towards the
// end. Its ease is Linear unless set. The draws come from the tween system's own random stream.
Tweener DOShakeRotation(Transform* t, float duration, Vector3 strength = {90, 90, 90}, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
Tweener DOShakeRotation(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                        bool fadeOut = true);

// Along waypoints from the current position (world or local), at constant speed over the whole path.
PathTweener DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                   PathMode mode = PathMode::Full3D);
PathTweener DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                        PathType type = PathType::Linear, PathMode mode = PathMode::Full3D);

// Rectangles: size delta and anchored position.
Tweener DOSizeDelta(RectTransform* t, Vector2 end, float duration, bool snapping = false);
Tweener DOAnchorPos(RectTransform* t, Vector2 end, float duration, bool snapping = false);
Tweener DOAnchorPosX(RectTransform* t, float end, float duration, bool snapping = false);
Tweener DOAnchorPosY(RectTransform* t, float end, float duration, bool snapping = false);

}  // namespace engine
