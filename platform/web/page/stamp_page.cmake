# Run by the web build once the page's files are written: stamps the service worker with a
# hash of their contents, lists what a host needs, and writes gzip files beside those that
# compress, for servers that send them as they are.
#   cmake -DPAGE_DIR=... -DPAGE_FILES="index.html;..." -DPRECACHED_FILES="index.html;..."
#         -DTEMPLATE=service-worker.js.in -P stamp_page.cmake
# The worker keeps the precached files, a part of the page's files.
set(hashes "")
foreach(file ${PAGE_FILES})
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
set(json "")
foreach(file ${PRECACHED_FILES})
  if(json)
    string(APPEND json ", ")
  endif()
  string(APPEND json "'${file}'")
endforeach()
string(SHA256 whole "${hashes}")
string(SUBSTRING ${whole} 0 16 PAGE_VERSION)
set(PAGE_FILES_JSON ${json})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)

set(listed service-worker.js ${PAGE_FILES})
list(JOIN listed "\n" lines)
file(WRITE ${PAGE_DIR}/page-files.txt "${lines}\n")
foreach(file ${listed})
  if(file MATCHES "\\.(html|js|wasm|webmanifest)$")
    execute_process(COMMAND gzip -9nc ${PAGE_DIR}/${file} OUTPUT_FILE ${PAGE_DIR}/${file}.gz
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
  endif()
endforeach()
