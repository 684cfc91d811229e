#!/usr/bin/env bash
# Runs a command in a private desktop session, like a user's but disposable:
#  - HOME and XDG_RUNTIME_DIR are fresh temporary folders, so nothing touches the real user's data;
#  - a session bus with gnome-keyring unlocked (secure credential storage);
#  - PulseAudio with a pipe microphone "kav_pipe" fed through $KAV_TEST_MIC_FIFO;
#  - an X server (xvfb) with the Vulkan scene graph, since offscreen rendering drops effects and video.
set -euo pipefail

if [ "${KAV_IN_TEST_ENV:-}" != "1" ]; then
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  mkdir -p "$root/home" "$root/run"
  chmod 700 "$root/run"
  export HOME="$root/home" XDG_RUNTIME_DIR="$root/run" KAV_IN_TEST_ENV=1
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  unset DBUS_SESSION_BUS_ADDRESS DISPLAY
  set +e
  dbus-run-session -- bash "$0" "$@"
  status=$?
  set -e
  exit $status
fi

# Inside the session bus from here on.
printf 'kavtest' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true

export KAV_TEST_MIC_FIFO="$XDG_RUNTIME_DIR/kav.fifo"
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=stderr --log-level=error \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=kav_sink" \
  --load="module-pipe-source source_name=kav_pipe file=$KAV_TEST_MIC_FIFO format=s16le rate=48000 channels=1" \
  >/dev/null 2>&1 || echo "test-env: PulseAudio did not start; audio tests will say so" >&2
trap 'pulseaudio --kill >/dev/null 2>&1 || true' EXIT

export QSG_RHI_BACKEND=vulkan
export QT_QUICK_CONTROLS_STYLE=Material
exec xvfb-run -a -s "-screen 0 1920x1200x24" "$@"
