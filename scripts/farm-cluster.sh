# Sourced by scripts/test-farm: starts and stops a private one-node Slurm cluster.
#
# farm_cluster_start DIR: makes DIR/{munge,sock,state,spool,log}, a munge key and a
# slurm.conf of its own (ports from the 16k range that are free now, every daemon bound to
# 127.0.0.1, the node's CPUs from nproc), starts munged, slurmctld and slurmd in the
# foreground as background jobs of this shell and waits until the node is idle. It exports
# SLURM_CONF for the clients and keeps the daemons' process ids in farm_pids.
# farm_cluster_stop: ends exactly those processes (TERM, then KILL after 10 s) and waits for
# them. Safe to call twice and from an EXIT trap.
# REQUIRES: root (slurmd runs jobs as their user), munge and slurm-wlm installed.

farm_pids=()

farm_free_port() {
  local port
  for port in $(seq "$1" $(($1 + 200))); do
    if ! ss -Htln "sport = :$port" | grep -q .; then echo "$port"; return; fi
  done
  echo "farm: no free port from $1" >&2
  return 1
}

farm_cluster_start() {
  local dir=$1 node=plynode host ctld_port d_port
  mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/log"
  mkdir -m 755 "$dir/sock"
  chmod 700 "$dir/munge"
  head -c 1024 /dev/urandom >"$dir/munge/munge.key"
  chmod 400 "$dir/munge/munge.key"
  munged --foreground --force --socket="$dir/sock/munge.socket" --key-file="$dir/munge/munge.key" \
    --log-file="$dir/log/munged.log" --pid-file="$dir/munge/munged.pid" \
    --seed-file="$dir/munge/munged.seed" >"$dir/log/munged.out" 2>&1 &
  farm_pids+=($!)

  host=$(hostname -s)
  ctld_port=$(farm_free_port 16817)
  d_port=$(farm_free_port $((ctld_port + 1)))
  cat >"$dir/slurm.conf" <<EOF
ClusterName=plyforge-test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$d_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/sock/munge.socket
CredType=cred/munge
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
JobCompType=jobcomp/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MinJobAge=3600
NodeName=$node NodeAddr=127.0.0.1 NodeHostname=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=farm Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
  export SLURM_CONF=$dir/slurm.conf
  for _ in $(seq 50); do [[ -S $dir/sock/munge.socket ]] && break; sleep 0.1; done
  slurmctld -D -c -f "$SLURM_CONF" >"$dir/log/slurmctld.out" 2>&1 &
  farm_pids+=($!)
  slurmd -D -N "$node" -f "$SLURM_CONF" >"$dir/log/slurmd.out" 2>&1 &
  farm_pids+=($!)
  for _ in $(seq 150); do
    if [[ $(sinfo -h -n "$node" -o %t 2>/dev/null) == idle ]]; then
      farm_check_loopback "$ctld_port" "$d_port"
      return
    fi
    sleep 0.2
  done
  echo "farm: the node did not come up within 30 s; logs in $dir/log" >&2
  tail -n 20 "$dir"/log/*.out >&2
  return 1
}

# The daemons must listen on the loopback address only.
farm_check_loopback() {
  local port bad
  for port in "$@"; do
    bad=$(ss -Htln "sport = :$port" | awk '{print $4}' | grep -v '^127\.0\.0\.1:' || true)
    if [[ -n $bad ]]; then
      echo "farm: a daemon listens on $bad, not on 127.0.0.1 only" >&2
      return 1
    fi
  done
}

farm_cluster_stop() {
  local pid
  ((${#farm_pids[@]})) || return 0
  kill -TERM "${farm_pids[@]}" 2>/dev/null || true
  for pid in "${farm_pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  farm_pids=()
}
