# The game's assets for a cross build (Windows made on Linux): the card art, the sound cues and the
# fonts come from the generators in tools/, which must run on the build machine. Either they are
# taken from the asset folder of a native build of this same source (TAVUMO_NATIVE_ASSET_DIR, e.g.
# build/data/assets, as CI has one at hand), or this build makes the generators natively in a
# folder of its own and runs them there. Either way they are copied into this build's data folder,
# and the targets that the Linux build calls tavumo_card_images, sound_cues and tavumo_fonts name
# that copy here.
set(TAVUMO_NATIVE_ASSET_DIR "" CACHE PATH
  "Asset folder of a native build of this source; empty: the generators are built natively here")

if(TAVUMO_NATIVE_ASSET_DIR)
  set(native_asset_dir ${TAVUMO_NATIVE_ASSET_DIR})
  set(native_assets_depends)
else()
  include(ExternalProject)
  set(native_build ${CMAKE_BINARY_DIR}/native-tools)
  set(native_asset_dir ${native_build}/data/assets)
  # A plain native configuration of this source: no toolchain file is passed on, so the build
  # machine's own compiler and Qt make the generators. Only the asset targets are built.
  ExternalProject_Add(tavumo_native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native_build}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTAVUMO_BUILD_TESTS=OFF -DTAVUMO_BUILD_BENCH=OFF
               -DTAVUMO_PCH=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${native_build}
                  --target tavumo_card_images sound_cues tavumo_fonts
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(native_assets_depends tavumo_native_tools)
endif()

# The icon pictures are named as outputs, since the Windows icon is assembled from them.
set(native_icon_pictures)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  list(APPEND native_icon_pictures ${TAVUMO_ASSET_DIR}/images/icon_${size}.png)
endforeach()
# Copied on every build, so a change in the generated assets always arrives (a few megabytes).
add_custom_target(tavumo_native_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${native_asset_dir} ${TAVUMO_ASSET_DIR}
  BYPRODUCTS ${native_icon_pictures}
  COMMENT "Copying the generated assets into ${TAVUMO_ASSET_DIR}"
  VERBATIM)
if(native_assets_depends)
  add_dependencies(tavumo_native_assets ${native_assets_depends})
endif()
foreach(name IN ITEMS tavumo_card_images sound_cues tavumo_fonts)
  add_custom_target(${name})
  add_dependencies(${name} tavumo_native_assets)
endforeach()
