# Stores a rendered image smaller without changing a pixel: optipng re-encodes it (the smallest
# exact colour type and bit depth, its choice of filters and Deflate settings, no ancillary
# chunks), then both files are decoded to 8-bit RGBA by ImageMagick and must be equal,
# the colour of see-through pixels included; when they are not, nothing is stored and the build
# stops.
# cmake -DOPTIPNG=... -DCONVERT=... -DRENDERED=in.png -DSTORED=out.png -P StorePng.cmake

foreach(var OPTIPNG CONVERT RENDERED STORED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "StorePng.cmake needs -D${var}=...")
  endif()
endforeach()

set(_candidate ${STORED}.new.png)
file(REMOVE ${_candidate} ${STORED})
execute_process(COMMAND ${OPTIPNG} -quiet -o2 -strip all -out ${_candidate} ${RENDERED}
                RESULT_VARIABLE _result OUTPUT_QUIET ERROR_VARIABLE _error)
if(NOT _result EQUAL 0 OR NOT EXISTS ${_candidate})
  message(FATAL_ERROR "optipng failed on ${RENDERED}: ${_error}")
endif()

# The pixels of a PNG file as ImageMagick decodes them, 8-bit straight RGBA: their hash.
function(pixel_hash file out)
  execute_process(COMMAND ${CONVERT} ${file} -depth 8 rgba:${file}.rgba
                  RESULT_VARIABLE _result ERROR_VARIABLE _error)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "ImageMagick cannot decode ${file}: ${_error}")
  endif()
  file(SHA256 ${file}.rgba _hash)
  file(SIZE ${file}.rgba _size)
  file(REMOVE ${file}.rgba)
  set(${out} "${_size}:${_hash}" PARENT_SCOPE)
endfunction()

pixel_hash(${RENDERED} _before)
pixel_hash(${_candidate} _after)
if(NOT _before STREQUAL _after)
  file(REMOVE ${_candidate})
  message(FATAL_ERROR "${_candidate} does not decode to the pixels of ${RENDERED}")
endif()
file(RENAME ${_candidate} ${STORED})
