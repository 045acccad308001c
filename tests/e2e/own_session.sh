# Sourced first by an end-to-end script: runs the script again inside a
# D-Bus session and a runtime folder of its own, and ends with its status.
# The accessibility bus puts its socket in the runtime folder; runs that
# shared one would cut each other off as each ends.
if [ -z "${TAVRELO_E2E_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null 2>&1 || {
        echo "FAIL: required tool 'dbus-run-session' is not installed" >&2
        exit 1
    }
    runtime=$(mktemp -d)
    status=0
    TAVRELO_E2E_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi
