# Sources compiled on their own in a unity build: each defines a file-local name that another file of its target
# defines too (a loader's kRegistered, a Check helper ...). Paths relative to src/. Same-named file-local
# functions with other parameters would not fail to compile in a batch but could be called in each other's
# place, so they go here as well (the local symbols of a normal build's objects show them).
set(MAW_UNITY_SKIP
  engine/rendering/Material.cpp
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
  platform/SimWechatHost.cpp
  platform/UtcClock.cpp
  platform/WebRequest.cpp
  classic_ui/UI_Main_Ctrl.cpp
  city_foundation/MusicMgr.cpp
)
