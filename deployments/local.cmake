# The default deployment: every address is on this machine, so a default build never
# contacts an outside host. Other deployments live outside the repository and are chosen
# with -DHALVANE_DEPLOYMENT_FILE=/path/to/file.cmake; single values can be overridden with
# -DHALVANE_ENV_<NAME>=value.
set(HALVANE_ENV_serverApiUrl "http://127.0.0.1:8000/api/")
set(HALVANE_ENV_auth0Domain "127.0.0.1:8001")
set(HALVANE_ENV_auth0ClientId "local-client-id")
set(HALVANE_ENV_auth0Connections "email,sms")
set(HALVANE_ENV_auth0AllowedConnections "")
set(HALVANE_ENV_auth0HeaderPrefix "JWT")
set(HALVANE_ENV_hvSentryDsn "")
set(HALVANE_ENV_intercomProjectKey "")
set(HALVANE_ENV_encryptionKey "local-development-key-24")
set(HALVANE_ENV_hvUsernameObfuscationKey "local-username-obfuscation-key-0")
set(HALVANE_ENV_learningApiUrl "http://127.0.0.1:8002/")
set(HALVANE_ENV_halvaneUrl "http://127.0.0.1:8080")
set(HALVANE_ENV_halvaneBundleId "com.halvane.desktop")
set(HALVANE_ENV_hvMapboxApiKey "")
set(HALVANE_ENV_environment "local")
# The app's own web hosts (production, development, local development): a pasted absolute
# link is taken as an app address only when its host is one of them. Empty entries are unused.
set(HALVANE_ENV_webHostProduction "")
set(HALVANE_ENV_webHostDevelopment "")
set(HALVANE_ENV_webHostLocal "127.0.0.1")
# Object-storage location of the demo media named by point-file metadata (followed by "3d_demo/").
set(HALVANE_ENV_demoMediaBaseUrl "http://127.0.0.1:8080/media/")
# Customer data: where one customer's images are stored and served from. Empty entries are
# unused, so only the batch-name pattern recognises those images in this deployment.
set(HALVANE_ENV_ombrelStorageBucket "")
set(HALVANE_ENV_ombrelImageHost "")
set(HALVANE_ENV_ombrelTestDataPath "")
# The map's base tiles: a tile service on this machine. A deployment names its own service;
# its access key ({accessToken}) is the hvMapboxApiKey value and is never committed.
set(HALVANE_ENV_hvMapTileUrlTemplate "http://127.0.0.1:8090/tiles/{z}/{x}/{y}{r}.png")
# The host of one customer's export validator (HTTPS); empty: the sequence page shows no
# validator button.
set(HALVANE_ENV_exportValidatorHost "")
# The service's public status page, opened from the help menu's "Status" entry; empty: the
# entry opens nothing.
set(HALVANE_ENV_statusPageUrl "http://127.0.0.1:8080/status")
