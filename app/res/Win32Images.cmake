# The images for the Win32 window platform: every SVG of the image table rendered to PNG at
# 100 %, 150 % and 200 % by rsvg-convert at build time, each stored as small as PNG allows with
# the same pixels (StorePng.cmake), and a resource script that compiles them into the program
# (RCDATA, id = set * 1000 + image id) with the icon (ICON, its image id) made from the icon's SVG
# at the usual icon sizes, as PNG images (make_ico.py).

find_program(ORVEL_RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(ORVEL_OPTIPNG optipng REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# ImageMagick, which decodes each stored image to compare its pixels with the rendered one's.
find_program(ORVEL_CONVERT convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(READ ${CMAKE_CURRENT_SOURCE_DIR}/ImageIds.h _ids)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/ImageTable.cpp _table)
# (Matched without their semicolons, which would split the list.)
string(REGEX MATCHALL "constexpr unsigned k[A-Za-z0-9]+ = [0-9]+" _id_lines "${_ids}")
foreach(line ${_id_lines})
  string(REGEX REPLACE "constexpr unsigned (k[A-Za-z0-9]+) = ([0-9]+)" "\\1;\\2" _pair "${line}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _value)
  set(_id_${_name} ${_value})
endforeach()

# The renderer's files in rendered/, the stored ones beside it.
set(_out ${CMAKE_CURRENT_BINARY_DIR}/win32-images)
file(MAKE_DIRECTORY ${_out}/rendered)
set(ORVEL_RENDERED_IMAGES ${_out}/rendered CACHE INTERNAL
    "The renderer's files of the images, which the stored ones are tested against")
set(_rc "// Made by Win32Images.cmake from the image table: do not edit.\n")
set(_pngs)
string(REGEX MATCHALL "\\{img::k[A-Za-z0-9]+, \":/res/[a-z0-9-]+\\.svg\", [0-9]+, [0-9]+\\}"
       _rows "${_table}")
foreach(row ${_rows})
  string(REGEX REPLACE "\\{img::(k[A-Za-z0-9]+), \":/res/([a-z0-9-]+)\\.svg\", ([0-9]+), ([0-9]+)\\}"
         "\\1;\\2;\\3;\\4" _fields "${row}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _file)
  list(GET _fields 2 _width)
  list(GET _fields 3 _height)
  if(NOT DEFINED _id_${_name})
    message(FATAL_ERROR "ImageTable.cpp names ${_name}, which ImageIds.h does not define")
  endif()
  set(_svg ${CMAKE_CURRENT_SOURCE_DIR}/svg/${_file}.svg)
  set(_set 0)
  foreach(percent 100 150 200)
    math(EXPR _w "(${_width} * ${percent} + 50) / 100")
    math(EXPR _h "(${_height} * ${percent} + 50) / 100")
    math(EXPR _resource "${_set} * 1000 + ${_id_${_name}}")
    set(_rendered ${_out}/rendered/${_file}@${percent}.png)
    set(_png ${_out}/${_file}@${percent}.png)
    add_custom_command(OUTPUT ${_rendered}
      COMMAND ${ORVEL_RSVG_CONVERT} -w ${_w} -h ${_h} -o ${_rendered} ${_svg}
      DEPENDS ${_svg} VERBATIM)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -DOPTIPNG=${ORVEL_OPTIPNG} -DCONVERT=${ORVEL_CONVERT}
              -DRENDERED=${_rendered} -DSTORED=${_png} -P ${CMAKE_CURRENT_SOURCE_DIR}/StorePng.cmake
      DEPENDS ${_rendered} ${CMAKE_CURRENT_SOURCE_DIR}/StorePng.cmake VERBATIM)
    list(APPEND _pngs ${_png})
    string(APPEND _rc "${_resource} RCDATA \"${_png}\"\n")
    math(EXPR _set "${_set} + 1")
  endforeach()
  if(_name STREQUAL "kIcon")
    set(_icon_sizes 16 24 32 48 64 128 256)
    set(_icon_pngs)
    foreach(size ${_icon_sizes})
      set(_png ${_out}/rendered/icon-${size}.png)
      add_custom_command(OUTPUT ${_png}
        COMMAND ${ORVEL_RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${_svg}
        DEPENDS ${_svg} VERBATIM)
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
endforeach()
file(CONFIGURE OUTPUT ${_out}/images.rc CONTENT "${_rc}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/ImageIds.h ${CMAKE_CURRENT_SOURCE_DIR}/ImageTable.cpp)

add_custom_target(orvel_images_rendered DEPENDS ${_pngs})
add_library(orvel_images OBJECT ${_out}/images.rc)
add_dependencies(orvel_images orvel_images_rendered)
set_source_files_properties(${_out}/images.rc PROPERTIES OBJECT_DEPENDS "${_pngs}")
