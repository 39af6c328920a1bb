# The app's pictures, drawn from our SVG sources at build time into the resources of
# `target` at qrc:/assets/<folder>/<name>.png:
# - assets/images, assets/awards, assets/logos, assets/icons, assets/planning and assets/avatars: each
#   *.svg as a PNG, a *.jpg.svg as the JPEG of that name;
# - assets/photos: each *.svg as a JPEG;
# - assets/images/tinted: each template (drawn in "#TINT") once per blossom colour word,
#   as <name><colour>.png, plus <name>grau.png.
set(HORTANA_BLOSSOM_TINTS
  "blau=#1E88E5" "braun=#8D6E63" "gelb=#FDD835" "grün=#7CB342" "hellgelb=#FFF59D" "lila=#8E24AA"
  "rosa=#F8BBD0" "rot=#E53935" "weiß=#FAFAFA" "weiss=#FAFAFA" "violett=#7E57C2" "orange=#FB8C00"
  "pink=#EC407A" "grau=#9E9E9E")

function(hortana_pictures target)
  set(picture_root ${CMAKE_BINARY_DIR}/generated/pictures)
  file(GLOB picture_sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/assets/images/*.svg ${PROJECT_SOURCE_DIR}/assets/awards/*.svg
    ${PROJECT_SOURCE_DIR}/assets/photos/*.svg ${PROJECT_SOURCE_DIR}/assets/logos/*.svg
    ${PROJECT_SOURCE_DIR}/assets/icons/*.svg ${PROJECT_SOURCE_DIR}/assets/planning/*.svg
    ${PROJECT_SOURCE_DIR}/assets/avatars/*.svg)
  set(pictures)
  foreach(source IN LISTS picture_sources)
    if(source MATCHES "^assets/photos/")
      string(REGEX REPLACE "\\.svg$" ".jpg" picture ${source})
    elseif(source MATCHES "\\.jpg\\.svg$")
      # A picture named as a JPEG elsewhere: "sandy_soil.jpg.svg" becomes "sandy_soil.jpg".
      string(REGEX REPLACE "\\.svg$" "" picture ${source})
    else()
      string(REGEX REPLACE "\\.svg$" ".png" picture ${source})
    endif()
    # The year strip, the card-wide artwork (ring calendars, cap front and its bands) and the photos
    # are large; the rest are square.
    set(width 512)
    if(source MATCHES "calendar_bar|USDA_map_world|Hortana_banner|kalenderboden|ertrag|Nutrient|calendercircle_cut|cap_front|biom_|calendarCircle|calendarInnerSoil")
      set(width 1500)
    elseif(source MATCHES "^assets/photos/")
      set(width 1200)
    elseif(source MATCHES "^assets/icons/avatar_")
      # The base avatars are drawn as large as the rank avatars: the profile shows them 140 across.
      set(width 512)
    elseif(source MATCHES "^assets/icons/")
      # The use icons are drawn at 48 px.
      set(width 192)
    endif()
    get_filename_component(folder ${picture_root}/${picture} DIRECTORY)
    add_custom_command(OUTPUT ${picture_root}/${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND hortana_svg_to_png ${width} ${PROJECT_SOURCE_DIR}/${source} ${picture_root}/${picture}
      DEPENDS hortana_svg_to_png ${PROJECT_SOURCE_DIR}/${source}
      VERBATIM)
    list(APPEND pictures ${picture_root}/${picture})
  endforeach()

  file(GLOB tint_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/images/tinted/*.svg)
  foreach(source IN LISTS tint_sources)
    get_filename_component(name ${source} NAME_WE)
    foreach(tint IN LISTS HORTANA_BLOSSOM_TINTS)
      string(REPLACE "=" ";" parts ${tint})
      list(GET parts 0 word)
      list(GET parts 1 colour)
      set(picture ${picture_root}/assets/images/${name}${word}.png)
      add_custom_command(OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${picture_root}/assets/images
        COMMAND hortana_svg_to_png 256 ${source} ${picture} ${colour}
        DEPENDS hortana_svg_to_png ${source}
        VERBATIM)
      list(APPEND pictures ${picture})
    endforeach()
  endforeach()

  qt_add_resources(${target} "app_pictures"
    PREFIX /
    BASE ${picture_root}
    FILES ${pictures})
endfunction()
