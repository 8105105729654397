# The layers of src/, lowest first: each folder is a library that links only the libraries of the folders it
# lists (and, through them, what lies below those). A source file may include headers of its own folder and of
# the folders below it, never of a folder above: cmake/CheckLayers.cmake checks every include at build time and
# in `make test`, and names the rule an include breaks. docs/architecture.md explains each layer.
#
#   folder            folders directly below it
set(MAW_LAYERS
  "engine"
  "platform         engine"
  "render           engine platform"
  "ads              engine platform"
  "foundation       engine platform"
  "resources        foundation"
  "classic          resources"
  "classic_ui       classic ads"
  "classic_boot     classic_ui"
  "city_foundation  resources"
  "city             city_foundation"
  "city_ui          city ads"
  "city_boot        city_ui"
  "app              classic_boot city_boot render"
)

# Inside the engine (one library), the same rule between its folders: the objects and their scheduling at the
# bottom, then the systems, then the UI toolkit and tweens, and the runtime that assembles every system on top.
set(MAW_ENGINE_LAYERS
  "engine/math"
  "engine/core        engine/math engine/coroutine engine/scene engine/resources"
  "engine/coroutine   engine/core"
  "engine/scene       engine/core engine/resources"
  "engine/resources   engine/core engine/coroutine"
  "engine/input       engine/core"
  "engine/fsm         engine/core"
  "engine/audio       engine/core engine/scene engine/resources"
  "engine/rendering   engine/core engine/scene engine/resources"
  "engine/physics     engine/rendering"
  "engine/ui          engine/rendering engine/input"
  "engine/tween       engine/ui"
  "engine/runtime     engine/tween engine/physics engine/audio engine/fsm"
)

# Parses a layer table into MAW_BELOW_<folder> (the folders directly below) and MAW_LAYER_NAMES (in order).
macro(maw_parse_layers table)
  foreach(row IN LISTS ${table})
    string(REGEX MATCHALL "[^ ]+" words "${row}")
    list(POP_FRONT words name)
    string(REPLACE "/" "_" key "${name}")
    set(MAW_BELOW_${key} ${words})
    list(APPEND MAW_LAYER_NAMES ${name})
  endforeach()
endmacro()

# Every folder that `name` may include: itself and everything below it, at any depth.
function(maw_layer_reach name out)
  set(reach ${name})
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo cur)
    string(REPLACE "/" "_" key "${cur}")
    foreach(b IN LISTS MAW_BELOW_${key})
      if(NOT b IN_LIST reach)
        list(APPEND reach ${b})
        list(APPEND todo ${b})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()
