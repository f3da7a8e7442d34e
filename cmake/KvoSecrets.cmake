# Built-in keys and passwords are build settings, never literals in the code.
# The defaults are the project's own; a release build sets its own values.

# kvo_secret(NAME DIGITS DEFAULT DESCRIPTION OLD_DEFAULT...): a cache setting of DIGITS hexadecimal
# digits. Caches made while the default had another form still hold it and take the new one.
function(kvo_secret name digits default description)
  set(${name} "${default}" CACHE STRING "${description} (${digits} hexadecimal digits)")
  foreach(old IN LISTS ARGN)
    if("${${name}}" STREQUAL "${old}")
      set(${name} "${default}" CACHE STRING "${description} (${digits} hexadecimal digits)" FORCE)
    endif()
  endforeach()
  string(LENGTH "${${name}}" length)
  if(NOT "${${name}}" MATCHES "^[0-9A-Fa-f]+$" OR NOT length EQUAL digits)
    message(WARNING "${name} should be ${digits} hexadecimal digits")
  endif()
endfunction()

kvo_secret(KVO_INFO_PASSWORD 32 "6b766f2d696e666f2d37663361393163" "Password of the payload entry __info__"
           "kvo-info-7f3a91c2")
kvo_secret(KVO_PAYLOAD_KEY 32 "0d41451984b9c573ec9c9dd779d25069"
           "Key from which the payload entries' passwords are derived" "kvo-payload-5d0e64b8")
kvo_secret(KVO_ARCHIVE_KEY 32 "34887eea2d4a0d9510f55e8bcfd667fc" "Key of encrypted archives" "kvo-archive-2c8b17e4")
# A number, written as 8 upper-case hexadecimal digits.
kvo_secret(KVO_ARCHIVE_PASSWORD_SEED 8 "21B5F8FD" "Password seed of encrypted archives" "kvo-seed-9a41f0d3")
kvo_secret(KVO_LOG_ARCHIVE_PASSWORD 32 "908bec5a9b01f7e0b95cb6d7669e2dbc" "Password of exported log archives"
           "kvo-log-6e2d58a1")
mark_as_advanced(KVO_INFO_PASSWORD KVO_PAYLOAD_KEY KVO_ARCHIVE_KEY KVO_ARCHIVE_PASSWORD_SEED KVO_LOG_ARCHIVE_PASSWORD)
# Only the sources that include kvo/buildsecrets.h see them.
configure_file(${CMAKE_SOURCE_DIR}/cmake/buildsecrets.h.in ${CMAKE_BINARY_DIR}/generated/kvo/buildsecrets.h @ONLY)
