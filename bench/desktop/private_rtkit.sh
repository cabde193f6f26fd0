# A private system bus with RealtimeKit on it (and a session bus beside it), for the priority measurements; source it. Nothing
# of the machine's own bus or services is touched: the bus listens on a socket in $work, and
# DBUS_SYSTEM_BUS_ADDRESS sends SDL and RealtimeKit there.
#
# start_private_rtkit GRANT: GRANT "realtime high" grants both as an active desktop session
# does, "high" only a nice value, "" nothing. Run by root, the bus and RealtimeKit run as root
# (RealtimeKit drops to its own user, keeping only the right to change other threads'
# scheduling, as it does from the system's service manager) and the game is to run as an
# ordinary user (game_user); run by an ordinary user everything is that user's, and RealtimeKit,
# without that right, cannot grant.
rtkit_pids=()

game_user() { [ "$(id -u)" -eq 0 ] && echo nobody || id -un; }

# A bus that lets every user of the machine in, on a socket in the folder; its address in $2.
start_bus() {
  local folder=$1 name=$2
  cat >"$folder/$name.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=$folder/$name.socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$folder/$name.conf" --nofork --print-address=3 \
    3>"$folder/$name.address" >"$folder/$name.log" 2>&1 &
  rtkit_pids+=($!)
  for _ in $(seq 100); do [ -s "$folder/$name.address" ] && break; sleep 0.05; done
  [ -s "$folder/$name.address" ] || { echo "the $name bus did not start: $(cat "$folder/$name.log")" >&2; return 1; }
}

start_private_rtkit() {
  local grant=$1 bus_dir="$work/buses" rtkit_user=()
  mkdir -p "$bus_dir"
  chmod 755 "$work" "$bus_dir"
  # SDL talks to RealtimeKit only where it finds a session bus too.
  start_bus "$bus_dir" system && start_bus "$bus_dir" session || return 1
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -1 "$bus_dir/system.address")
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$bus_dir/session.address")
  /usr/bin/python3 "$bench_dir/session_authority.py" $grant >"$bus_dir/authority.log" 2>&1 &
  rtkit_pids+=($!)
  for _ in $(seq 100); do grep -qs ready "$bus_dir/authority.log" && break; sleep 0.05; done
  [ "$(id -u)" -eq 0 ] || rtkit_user=(--no-drop-privileges --no-chroot)
  # Into a pipe: RealtimeKit allows itself no file growth.
  /usr/libexec/rtkit-daemon --stderr "${rtkit_user[@]}" > >(cat >"$bus_dir/rtkit.log") 2>&1 &
  rtkit_pids+=($!)
  for _ in $(seq 100); do
    dbus-send --system --reply-timeout=1000 --print-reply --dest=org.freedesktop.RealtimeKit1 \
      /org/freedesktop/RealtimeKit1 org.freedesktop.DBus.Properties.Get \
      string:org.freedesktop.RealtimeKit1 string:MaxRealtimePriority >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "RealtimeKit did not answer: $(cat "$bus_dir/rtkit.log")" >&2
  return 1
}

stop_private_rtkit() {
  if [ ${#rtkit_pids[@]} -gt 0 ]; then
    kill "${rtkit_pids[@]}" 2>/dev/null
    wait "${rtkit_pids[@]}" 2>/dev/null
  fi
  rtkit_pids=()
  unset DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
}
