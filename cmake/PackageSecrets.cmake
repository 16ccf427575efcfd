# The package secrets are build settings, never literals in the sources:
# a package opens only with the values it was made with. They are written
# into a generated header that only the code needing them includes.
set(QV_PACKAGE_PASSWORD_TEXT "gQ/wAn92R3+ES4MET2II" CACHE STRING
    "Package password text: base64 of the archive password scrambled with the password table")
set(QV_PASSWORD_TABLE "f079a069185b702d" CACHE STRING "Password table: 8 bytes in hex")
set(QV_KEYS_PACK_TABLE
    "b5bda1114616e8535a7361cb9a9bf5993569f300b1e617d20f1e635ad5dccc718c6d0796100b6ed246784afdbaa57766044b7f331cf6d5aa3dea10f98161e0e8"
    CACHE STRING "Key table of Keys.pack: 64 bytes in hex")
mark_as_advanced(QV_PACKAGE_PASSWORD_TEXT QV_PASSWORD_TABLE QV_KEYS_PACK_TABLE)

if(NOT QV_PACKAGE_PASSWORD_TEXT MATCHES "^[A-Za-z0-9+/]*=?=?$")
  message(FATAL_ERROR "QV_PACKAGE_PASSWORD_TEXT must be base64 text")
endif()

# Turns the hex text of a setting into a C initializer list of <count> bytes.
function(qv_secret_bytes setting count)
  string(LENGTH "${${setting}}" length)
  math(EXPR expected "${count} * 2")
  if(NOT "${${setting}}" MATCHES "^[0-9a-fA-F]*$" OR NOT length EQUAL expected)
    message(FATAL_ERROR "${setting} must be ${count} bytes in hex")
  endif()
  string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1, " bytes "${${setting}}")
  set(${setting}_BYTES "${bytes}" PARENT_SCOPE)
endfunction()

qv_secret_bytes(QV_PASSWORD_TABLE 8)
qv_secret_bytes(QV_KEYS_PACK_TABLE 64)

set(QV_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/QVPackageSecrets.h.in
               ${QV_GENERATED_INCLUDE_DIR}/QVPackageSecrets.h @ONLY)
