# Built-in keys and passwords are build settings, never literals in the code.
# The defaults are the project's own; a release build sets its own values.
set(KVO_INFO_PASSWORD "6b766f2d696e666f2d37663361393163" CACHE STRING "Password of the payload entry __info__ (32 hexadecimal digits)")
# Caches made before the password had its installer form still hold the old default.
if(KVO_INFO_PASSWORD STREQUAL "kvo-info-7f3a91c2")
  set(KVO_INFO_PASSWORD "6b766f2d696e666f2d37663361393163" CACHE STRING "Password of the payload entry __info__ (32 hexadecimal digits)" FORCE)
endif()
if(NOT KVO_INFO_PASSWORD MATCHES "^[0-9A-Fa-f]+$")
  message(WARNING "KVO_INFO_PASSWORD should be 32 hexadecimal digits")
else()
  string(LENGTH "${KVO_INFO_PASSWORD}" kvo_info_password_length)
  if(NOT kvo_info_password_length EQUAL 32)
    message(WARNING "KVO_INFO_PASSWORD should be 32 hexadecimal digits")
  endif()
endif()
set(KVO_PAYLOAD_KEY "kvo-payload-5d0e64b8" CACHE STRING "Key from which the payload entries' passwords are derived")
set(KVO_ARCHIVE_KEY "kvo-archive-2c8b17e4" CACHE STRING "Key of encrypted archives")
set(KVO_ARCHIVE_PASSWORD_SEED "kvo-seed-9a41f0d3" CACHE STRING "Password seed of encrypted archives")
set(KVO_LOG_ARCHIVE_PASSWORD "kvo-log-6e2d58a1" CACHE STRING "Password of exported log archives")
mark_as_advanced(KVO_INFO_PASSWORD KVO_PAYLOAD_KEY KVO_ARCHIVE_KEY KVO_ARCHIVE_PASSWORD_SEED KVO_LOG_ARCHIVE_PASSWORD)
# Only the sources that include kvo/buildsecrets.h see them.
configure_file(${CMAKE_SOURCE_DIR}/cmake/buildsecrets.h.in ${CMAKE_BINARY_DIR}/generated/kvo/buildsecrets.h @ONLY)
