# Sourced after free_base_port.sh, with run (the server's run script) and work (a scratch folder) set:
# devserver_up [ARG...] starts the simulated server on $base in the background ($server) and waits for its ready
# line ($work/ready; its log in $work/devserver.log), ending the script when it does not come;
# devserver_down stops it.
devserver_up() {
  "$run" --base-port "$base" "$@" >"$work/ready" 2>"$work/devserver.log" &
  server=$!
  for _ in $(seq 1 600); do
    if grep -q '"ready":true' "$work/ready"; then break; fi
    kill -0 $server 2>/dev/null || break
    sleep 0.1
  done
  grep -q '"ready":true' "$work/ready" || { echo "the simulated server did not start:"; cat "$work/devserver.log"; exit 1; }
}
devserver_down() {
  [ -n "${server:-}" ] || return 0
  kill -TERM $server 2>/dev/null || true
  wait $server 2>/dev/null || true
}
