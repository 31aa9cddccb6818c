# The web build's libraries: Bullet from third_party/, and Debian's header-only
# glm, nlohmann-json and stb, seen through a folder of their own so the host's
# other headers (its libc above all) stay out of the WebAssembly build.
set(THRONG_VENDORED_BULLET ON CACHE BOOL "The web build always uses the vendored Bullet" FORCE)

set(THRONG_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${THRONG_HOST_HEADERS})
foreach(folder glm nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "web build: /usr/include/${folder} is missing (tools/install_web_packages.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${THRONG_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "web build: /usr/include/stb is missing (tools/install_web_packages.sh installs it)")
endif()

add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${THRONG_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${THRONG_HOST_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE /usr/include/stb)

# The game throws and catches (the JSON reader among others).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# What the toolchain's libc++ lacks of C++20 (web/compat/).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# Emscripten's linker runs JavaScript tools that need Debian's node modules (acorn);
# a Node not from Debian does not look for them in /usr/share/nodejs by itself.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
