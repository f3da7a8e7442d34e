# Built-in keys and passwords are build settings, never literals in the code.
# The defaults are the project's own; a release build sets its own values.
set(KVO_INFO_PASSWORD "kvo-info-7f3a91c2" CACHE STRING "Password of the payload entry __info__")
set(KVO_PAYLOAD_KEY "kvo-payload-5d0e64b8" CACHE STRING "Key from which the payload entries' passwords are derived")
set(KVO_ARCHIVE_KEY "kvo-archive-2c8b17e4" CACHE STRING "Key of encrypted archives")
set(KVO_ARCHIVE_PASSWORD_SEED "kvo-seed-9a41f0d3" CACHE STRING "Password seed of encrypted archives")
set(KVO_LOG_ARCHIVE_PASSWORD "kvo-log-6e2d58a1" CACHE STRING "Password of exported log archives")
mark_as_advanced(KVO_INFO_PASSWORD KVO_PAYLOAD_KEY KVO_ARCHIVE_KEY KVO_ARCHIVE_PASSWORD_SEED KVO_LOG_ARCHIVE_PASSWORD)
# Only the sources that include kvo/buildsecrets.h see them.
configure_file(${CMAKE_SOURCE_DIR}/cmake/buildsecrets.h.in ${CMAKE_BINARY_DIR}/generated/kvo/buildsecrets.h @ONLY)
