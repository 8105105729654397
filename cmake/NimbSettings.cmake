# Build settings of the ads layer. Override any of them on the cmake command line (-DMAW_GSS_URL=...); the
# values are passed to the ads library only and are never written into its sources or its log.
set(MAW_GSS_URL "http://127.0.0.1:8808/" CACHE STRING
    "Base URL of the configuration and report server, before \"gss?m=\" (mini-game variant)")
set(MAW_NIMB_AES_PASSWORD "MawNimbLayerKey1" CACHE STRING "Default password of NimbAESUtils (16 ASCII characters)")
set(MAW_NIMB_AES_IV "TWF3TmltYkFFUy1JVi0wMQ==" CACHE STRING "NimbAESUtils IV: 16 bytes in Base64")
set(MAW_NIMB_AES_SALT "TWF3TmltYlNhbHQtMDAwMQ==" CACHE STRING "NimbAESUtils key-derivation salt: 16 bytes in Base64")

function(maw_nimb_settings target)
  target_compile_definitions(${target} PRIVATE MAW_GSS_URL="${MAW_GSS_URL}"
                             MAW_NIMB_AES_PASSWORD="${MAW_NIMB_AES_PASSWORD}" MAW_NIMB_AES_IV="${MAW_NIMB_AES_IV}"
                             MAW_NIMB_AES_SALT="${MAW_NIMB_AES_SALT}")
endfunction()
