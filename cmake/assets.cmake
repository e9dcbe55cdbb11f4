# Pictures and form descriptions, made at build time and carried in the executable:
#   assets/photos/*.png --photo_emf--> pictures/*.emf      (the five photographs)
#   coins               ----------->  pictures/go1..4.emf  (the GO pictures)
#   assets/forms/FormN.form.txt + pictures --formc--> forms/FormN.form (the stored descriptions)
# The descriptions are embedded byte for byte; the running program reads them as they are.

set(COINLINE_PICTURES_DIR ${CMAKE_BINARY_DIR}/pictures)
set(COINLINE_FORMS_DIR ${CMAKE_BINARY_DIR}/forms)
file(MAKE_DIRECTORY ${COINLINE_PICTURES_DIR} ${COINLINE_FORMS_DIR})

set(pictures)
foreach(station 1 2 3 4)
  set(out ${COINLINE_PICTURES_DIR}/go${station}.emf)
  add_custom_command(OUTPUT ${out}
    COMMAND coins ${station} ${out}
    DEPENDS coins
    COMMENT "Drawing the GO picture of station ${station}")
  list(APPEND pictures ${out})
endforeach()
foreach(photo chooser station1 station2 station3 station4)
  set(in ${CMAKE_SOURCE_DIR}/assets/photos/${photo}.png)
  set(out ${COINLINE_PICTURES_DIR}/${photo}.emf)
  add_custom_command(OUTPUT ${out}
    COMMAND photo_emf ${photo} ${in} ${out}
    DEPENDS photo_emf ${in}
    COMMENT "Wrapping the ${photo} photograph")
  list(APPEND pictures ${out})
endforeach()

set(forms)
foreach(n 1 2 3 4 5)
  set(src ${CMAKE_SOURCE_DIR}/assets/forms/Form${n}.form.txt)
  set(out ${COINLINE_FORMS_DIR}/Form${n}.form)
  add_custom_command(OUTPUT ${out}
    COMMAND formc ${src} ${COINLINE_PICTURES_DIR} ${out}
    DEPENDS formc ${src} ${pictures}
    COMMENT "Compiling the description of Form${n}")
  list(APPEND forms ${out})
endforeach()
add_custom_target(coinline_assets DEPENDS ${forms})

configure_file(${CMAKE_SOURCE_DIR}/cmake/stored_forms.S.in ${CMAKE_BINARY_DIR}/stored_forms.S @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/stored_forms.S PROPERTIES OBJECT_DEPENDS "${forms}")
add_library(coinline_embedded STATIC ${CMAKE_BINARY_DIR}/stored_forms.S)
add_dependencies(coinline_embedded coinline_assets)
