# Sources compiled on their own in a unity build: each defines a file-local name that another file of its target
# defines too (a loader's kRegistered, a Check helper ...). Paths relative to src/.
set(MAW_UNITY_SKIP
  engine/rendering/RenderSettings.cpp
  engine/resources/AssetBundleManifest.cpp
  engine/resources/AudioClip.cpp
  engine/resources/Font.cpp
  engine/resources/Sprite.cpp
  engine/resources/TextAsset.cpp
  engine/resources/Texture2D.cpp
  engine/scene/Template.cpp
  engine/tween/PathTween.cpp
  engine/tween/UiTweens.cpp
)
