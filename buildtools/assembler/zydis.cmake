# The instruction encoder comes from Debian's source of Zydis, built here as a small static library. Its
# Zycore headers come from the libzycore-dev package; the encoder needs no Zycore code, only its definitions.

kova_outside_source(KOVA_ZYDIS_SOURCE zydis zydis_4.0.0.orig.tar.gz
  e990107f80c62afc1deb51de230023a1098db801b8ea6bf483e296d45459e234)

# The cross compiler must not see the host's /usr/include, so the Zycore folder is reached through a link in a
# folder of its own.
find_path(KOVA_ZYCORE_INCLUDE Zycore/Zycore.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_zycore_view ${CMAKE_CURRENT_BINARY_DIR}/zycore)
file(MAKE_DIRECTORY ${_zycore_view})
file(CREATE_LINK ${KOVA_ZYCORE_INCLUDE}/Zycore ${_zycore_view}/Zycore SYMBOLIC)

set(_zydis ${KOVA_ZYDIS_SOURCE})
add_library(zydis STATIC EXCLUDE_FROM_ALL
  ${_zydis}/src/Decoder.c ${_zydis}/src/DecoderData.c ${_zydis}/src/Encoder.c ${_zydis}/src/EncoderData.c
  ${_zydis}/src/MetaInfo.c ${_zydis}/src/Mnemonic.c ${_zydis}/src/Register.c ${_zydis}/src/SharedData.c
  ${_zydis}/src/Utils.c ${_zydis}/src/Zydis.c)
target_include_directories(zydis SYSTEM PUBLIC ${_zydis}/include ${_zycore_view} PRIVATE ${_zydis}/src)
target_compile_definitions(zydis PUBLIC ZYDIS_STATIC_BUILD ZYCORE_STATIC_BUILD ZYDIS_DISABLE_FORMATTER
  PRIVATE ZYDIS_DISABLE_SEGMENT)
set_target_properties(zydis PROPERTIES C_STANDARD 11)
# Its tables are packed structures read in place, which the sanitizers take for faults.
target_compile_options(zydis PRIVATE -w -fno-sanitize=all)
