# The images for the Win32 window platform: every SVG of the image table (each language's of an
# image with words) rendered to PNG at 100 %, 150 % and 200 % at build time and each stored as
# small as PNG allows with the same pixels (RenderPng.cmake), and a resource script that
# compiles them into the program (RCDATA, numbered as ImageResourceNumber says) with the icon
# (ICON, its image id) made from the icon's SVG at the usual icon sizes, as PNG images
# (make_ico.py).

include(${CMAKE_CURRENT_SOURCE_DIR}/RenderPng.cmake)

# The renderer's files in rendered/, the stored ones beside it.
set(_out ${CMAKE_CURRENT_BINARY_DIR}/win32-images)
file(MAKE_DIRECTORY ${_out}/rendered)
set(ORVEL_RENDERED_IMAGES ${_out}/rendered CACHE INTERNAL
    "The renderer's files of the images, which the stored ones are tested against")
set(_rc "// Made by Win32Images.cmake from the image table: do not edit.\n")
set(_pngs)
# One image's three PNG sets from one SVG: rendered/<prefix>NAME@P.png and the stored
# <prefix>NAME@P.png, RCDATA number = base + set * 1000 + id.
function(orvel_png_sets svg prefix file width height base id)
  set(_set 0)
  foreach(percent 100 150 200)
    math(EXPR _w "(${width} * ${percent} + 50) / 100")
    math(EXPR _h "(${height} * ${percent} + 50) / 100")
    math(EXPR _resource "${base} + ${_set} * 1000 + ${id}")
    set(_rendered ${_out}/rendered/${prefix}${file}@${percent}.png)
    set(_png ${_out}/${prefix}${file}@${percent}.png)
    orvel_stored_png(${svg} ${_rendered} ${_png} ${_w} ${_h})
    list(APPEND _pngs ${_png})
    string(APPEND _rc "${_resource} RCDATA \"${_png}\"\n")
    math(EXPR _set "${_set} + 1")
  endforeach()
  set(_pngs ${_pngs} PARENT_SCOPE)
  set(_rc "${_rc}" PARENT_SCOPE)
endfunction()

while(_image_rows)
  list(POP_FRONT _image_rows _name _file _width _height _words)
  set(_svg ${ORVEL_ART_DIR}/${_file}.svg)
  if(_words STREQUAL "Drawn")
    # Each language's own, at (its place in texts::Language + 1) * 10000 (ImageTable.h).
    set(_base 10000)
    foreach(language ${ORVEL_IMAGE_LANGUAGES})
      file(MAKE_DIRECTORY ${_out}/${language} ${_out}/rendered/${language})
      orvel_png_sets(${ORVEL_ART_DIR}/${language}/${_file}.svg ${language}/ ${_file} ${_width}
                     ${_height} ${_base} ${_id_${_name}})
      math(EXPR _base "${_base} + 10000")
    endforeach()
  else()
    orvel_png_sets(${_svg} "" ${_file} ${_width} ${_height} 0 ${_id_${_name}})
  endif()
  if(_name STREQUAL "kIcon")
    set(_icon_pngs)
    foreach(size ${ORVEL_ICON_SIZES})
      set(_png ${_out}/rendered/icon-${size}.png)
      orvel_render_png(${_svg} ${_png} ${size} ${size})
      list(APPEND _icon_pngs ${_png})
    endforeach()
    add_custom_command(OUTPUT ${_out}/orvel.ico
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/make_ico.py ${_out}/orvel.ico
              ${_icon_pngs}
      DEPENDS ${_icon_pngs} ${CMAKE_CURRENT_SOURCE_DIR}/make_ico.py VERBATIM)
    list(APPEND _pngs ${_out}/orvel.ico)
    # The installer's icon too (cmake/PackagingWindows.cmake).
    set(ORVEL_ICON_FILE ${_out}/orvel.ico CACHE INTERNAL "The program's icon, for the installer")
    string(APPEND _rc "${_id_${_name}} ICON \"${_out}/orvel.ico\"\n")
  endif()
endwhile()
file(CONFIGURE OUTPUT ${_out}/images.rc CONTENT "${_rc}")

add_custom_target(orvel_images_rendered DEPENDS ${_pngs})
add_library(orvel_images OBJECT ${_out}/images.rc)
add_dependencies(orvel_images orvel_images_rendered)
set_source_files_properties(${_out}/images.rc PROPERTIES OBJECT_DEPENDS "${_pngs}")
