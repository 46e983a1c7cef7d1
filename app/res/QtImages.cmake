# The images for the Qt window platform: every SVG of the image table (each language's of an
# image with words) rendered at build time to PNG at its pixel size and stored small
# (RenderPng.cmake), and the icon at the icon's sizes, compiled in as Qt resources:
# ":/res/[language/]NAME.png", ":/res/icon-SIZE.png" (the window finds the icon's sizes by these
# names). The program decodes them as they are; nothing of an SVG renderer, nor the captions'
# fonts, is loaded while it runs, and the captions look the same in every session.

include(${CMAKE_CURRENT_SOURCE_DIR}/RenderPng.cmake)

# The renderer's files in rendered/, the stored ones beside it.
set(_out ${CMAKE_CURRENT_BINARY_DIR}/qt-images)
set(_pngs)
# One image, stored as <out>/NAME.png under its resource name.
function(orvel_qt_png svg name width height)
  set(_png ${_out}/${name}.png)
  set(_rendered ${_out}/rendered/${name}.png)
  get_filename_component(_folder ${_png} DIRECTORY)
  get_filename_component(_rendered_folder ${_rendered} DIRECTORY)
  file(MAKE_DIRECTORY ${_folder} ${_rendered_folder})
  orvel_stored_png(${svg} ${_rendered} ${_png} ${width} ${height})
  set_source_files_properties(${_png} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${name}.png)
  set(_pngs ${_pngs} ${_png} PARENT_SCOPE)
endfunction()

while(_image_rows)
  list(POP_FRONT _image_rows _name _file _width _height _words)
  if(_words STREQUAL "Drawn")
    foreach(language ${ORVEL_IMAGE_LANGUAGES})
      orvel_qt_png(${ORVEL_ART_DIR}/${language}/${_file}.svg ${language}/${_file} ${_width}
                   ${_height})
    endforeach()
  else()
    orvel_qt_png(${ORVEL_ART_DIR}/${_file}.svg ${_file} ${_width} ${_height})
  endif()
  if(_name STREQUAL "kIcon")
    foreach(size ${ORVEL_ICON_SIZES})
      orvel_qt_png(${ORVEL_ART_DIR}/${_file}.svg icon-${size} ${size} ${size})
    endforeach()
  endif()
endwhile()

# PNG is compressed already: stored as it is.
qt_add_resources(orvel_res "orvel_images" PREFIX "/res" FILES ${_pngs} OPTIONS --no-compress)
