# Puts the page's own files beside the compiled game and names the service
# worker's cache after a digest of the whole build.
file(COPY ${SOURCE}/throng.html ${SOURCE}/page.js ${SOURCE}/manifest.webmanifest DESTINATION ${OUTPUT})
file(COPY ${ICONS}/128.png ${ICONS}/256.png ${ICONS}/512.png DESTINATION ${OUTPUT}/icons)
set(digests "")
foreach(name throng.html page.js throng.js throng.wasm throng.data manifest.webmanifest)
  file(SHA256 ${OUTPUT}/${name} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 THRONG_WEB_BUILD)
configure_file(${SOURCE}/sw.js.in ${OUTPUT}/sw.js @ONLY)
