# Build-time deployment values. They are compiled in obfuscated (two integer lists per value
# whose exclusive-or gives the text) by cmake/generate_env.py.
set(HALVANE_ENV_NAMES
    serverApiUrl auth0Domain auth0ClientId auth0Connections auth0AllowedConnections
    auth0HeaderPrefix hvSentryDsn intercomProjectKey encryptionKey hvUsernameObfuscationKey
    learningApiUrl halvaneUrl halvaneBundleId hvMapboxApiKey environment
    webHostProduction webHostDevelopment webHostLocal demoMediaBaseUrl
    ombrelStorageBucket ombrelImageHost ombrelTestDataPath
    hvMapTileUrlTemplate exportValidatorHost statusPageUrl)

set(HALVANE_DEPLOYMENT_FILE "${PROJECT_SOURCE_DIR}/deployments/local.cmake"
    CACHE FILEPATH "CMake file that sets the HALVANE_ENV_<name> deployment values")
include(${HALVANE_DEPLOYMENT_FILE})

set(env_json "{")
set(separator "")
foreach(env_name IN LISTS HALVANE_ENV_NAMES)
    # A cache variable of the same name (from -D) wins over the deployment file.
    if(DEFINED CACHE{HALVANE_ENV_${env_name}})
        set(value "$CACHE{HALVANE_ENV_${env_name}}")
    else()
        set(value "${HALVANE_ENV_${env_name}}")
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(APPEND env_json "${separator}\"${env_name}\": \"${value}\"")
    set(separator ", ")
endforeach()
string(APPEND env_json "}")

set(HALVANE_ENV_JSON ${PROJECT_BINARY_DIR}/generated/deployment_values.json)
file(CONFIGURE OUTPUT ${HALVANE_ENV_JSON} CONTENT "${env_json}\n")
set(HALVANE_ENV_SOURCE ${PROJECT_BINARY_DIR}/generated/kestrum_core/env_values.cpp)
