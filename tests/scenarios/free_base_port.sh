# Sourced: sets base to a loopback base port whose seven ports are free (below the ephemeral range).
base=""
for _ in $(seq 1 50); do
  candidate=$(( (RANDOM % 1200 + 2000) * 10 ))
  busy=0
  for i in 0 1 2 3 4 5 6; do
    if (exec 3<>"/dev/tcp/127.0.0.1/$((candidate + i))") 2>/dev/null; then busy=1; break; fi
  done
  if [ "$busy" = 0 ]; then base=$candidate; break; fi
done
[ -n "$base" ] || { echo "no free base port"; exit 1; }
