# The folder a Windows player unzips and runs, laid out by every build (windows_folder), and its
# zip (windows_zip). Qt's deploy tool does not run on Linux, so what goes in is listed here, and
# tests/windows checks that the game starts from the unzipped folder alone:
#   tavumo.exe                     the program
#   data/app.so, data/sound.dll    the game library and its sound library
#   data/assets/                   the cards, sounds, pictures and fonts (of the icon pictures only
#                                  the four sizes the window shows; the executable holds the rest)
#   Qt6Core, Qt6Gui, Qt6Widgets    the Qt DLLs the game links (nothing of Qt's network, SQL, ...)
#   platforms/qwindows.dll         Qt's Windows platform plugin, without which nothing opens
#   libstdc++-6, libgcc_s_seh-1, libwinpthread-1   the mingw-w64 runtime
# No style plugin: the game draws with Qt's built-in Fusion style. No image format plugins: PNG,
# the only format the game reads, is built into Qt Gui. No Qt Multimedia: the sound library plays
# through the system's own wave output.
set(TAVUMO_WINDOWS_PACKAGE tavumo-${TAVUMO_VERSION}-windows-x64)
set(package_dir ${CMAKE_BINARY_DIR}/${TAVUMO_WINDOWS_PACKAGE})

set(qt_dlls)
foreach(module IN ITEMS Core Gui Widgets)
  list(APPEND qt_dlls ${TAVUMO_WINDOWS_QT}/bin/Qt6${module}.dll)
endforeach()
set(qt_platform_plugin ${TAVUMO_WINDOWS_QT}/plugins/platforms/qwindows.dll)

# The compiler's own runtime, from where this compiler keeps it.
set(runtime_dlls)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    find_file(found_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH
      NO_CMAKE_FIND_ROOT_PATH)
    set(found ${found_${dll}})
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "The mingw-w64 runtime ${dll} is missing (g++-mingw-w64-x86-64-posix)")
  endif()
  list(APPEND runtime_dlls ${found})
endforeach()
foreach(file IN LISTS qt_dlls qt_platform_plugin)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing from the Qt for Windows at ${TAVUMO_WINDOWS_QT}")
  endif()
endforeach()

# Debian's mingw-w64 runtime DLLs carry their debugging information (libstdc++ is 23 MB with it,
# 4 MB without); only that is taken out. Qt's DLLs are left as they are: with more stripped
# (--strip-unneeded) they crashed under Wine.
set(runtime_dlls_in_folder)
foreach(dll IN LISTS runtime_dlls)
  get_filename_component(name ${dll} NAME)
  list(APPEND runtime_dlls_in_folder ${package_dir}/${name})
endforeach()

# Pictures only a Linux desktop shows (its icon theme's sizes and the scalable icons).
set(desktop_only_pictures)
foreach(picture IN ITEMS icon.svg icon-symbolic.svg icon_22.png icon_24.png icon_64.png icon_256.png)
  list(APPEND desktop_only_pictures ${package_dir}/data/assets/images/${picture})
endforeach()

add_custom_target(windows_folder ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/data ${package_dir}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavumo> ${qt_dlls} ${runtime_dlls} ${package_dir}
  COMMAND ${CMAKE_STRIP} --strip-debug ${runtime_dlls_in_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_platform_plugin} ${package_dir}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavumo_app> $<TARGET_FILE:tavumo_sound>
          ${package_dir}/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TAVUMO_ASSET_DIR} ${package_dir}/data/assets
  COMMAND ${CMAKE_COMMAND} -E rm -f ${desktop_only_pictures}
  COMMENT "Laying out ${TAVUMO_WINDOWS_PACKAGE}/"
  VERBATIM)
add_dependencies(windows_folder tavumo tavumo_app tavumo_sound tavumo_native_assets)

add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVUMO_WINDOWS_PACKAGE}.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TAVUMO_WINDOWS_PACKAGE}.zip --format=zip
          ${TAVUMO_WINDOWS_PACKAGE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${TAVUMO_WINDOWS_PACKAGE}.zip"
  VERBATIM)
add_dependencies(windows_zip windows_folder)

# The yardstick for the game's start-up under Wine, built the same way and laid beside the folder
# (not in it): `cmake --build --preset windows --target first_frame_minimal`, then copy it next to
# tavumo.exe to time both with TAVUMO_EXIT_AFTER_FIRST_FRAME=1 (README, For Windows).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(first_frame_minimal EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/first_frame_minimal.cpp)
target_link_libraries(first_frame_minimal PRIVATE Qt6::Widgets tavumo_qt_options)
set_target_properties(first_frame_minimal PROPERTIES WIN32_EXECUTABLE ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
