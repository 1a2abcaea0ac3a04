#!/usr/bin/env bash
# A private RabbitMQ node for the cloud-connection tests.
#
#   broker.sh start   <instance-dir> [host]   fresh node, certificates and users; writes
#                                              <instance-dir>/broker.json
#   broker.sh restart <instance-dir>          stops the broker and starts it again on the same
#                                              database, certificates and users (see restart())
#   broker.sh stop    <instance-dir>          stops everything the start left running
#
# The server certificates come from a CA made for the instance, or from the CA given by
# FENWA_BROKER_CA_CERT and FENWA_BROKER_CA_KEY (PEM files), so that a test can hand its client
# one CA for the broker and its other TLS peers.
#
# Nothing of the system's RabbitMQ is used: the node has its own name, Erlang cookie, port mapper,
# database, logs, configuration and plugin list, all under <instance-dir>, and it listens on
# loopback only. It runs as the calling user (root on CI), not as the system service.
#
# Listeners on the host, 127.0.0.1 unless another loopback address is given (build trees whose
# tests run at the same time need different ones):
#   5671  AMQP over TLS, certificate from the test CA (ca.pem) for the host, 127.0.0.1, localhost
#   5673  AMQP over TLS, certificate from a second CA that clients do not trust
#   5674  AMQP over TLS, certificate from the test CA but issued for another host name
#   5670  plain AMQP, used by the fake installation and as the back end of 5673 and 5674
set -euo pipefail

readonly TLS_PORT=5671
readonly UNTRUSTED_PORT=5673
readonly MISNAMED_PORT=5674
readonly PLAIN_PORT=5670
readonly START_TIMEOUT=${FENWA_BROKER_START_TIMEOUT:-60}

readonly INSTALLATION_ID=1234
readonly DEVICE_USER=ui_40731_abc
readonly INSTALLATION_USER=installation
readonly NODE=fenwa_broker@localhost

readonly RABBIT_BIN=/usr/lib/rabbitmq/bin
readonly PYTHON=/usr/bin/python3
readonly HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

die() {
    echo "broker: $*" >&2
    exit 1
}

[[ $# -eq 2 || $# -eq 3 ]] || die "usage: $0 start|restart|stop <instance-dir> [host]"
readonly ACTION=$1
mkdir -p "$2"
readonly DIR="$(cd "$2" && pwd)"
# A restart keeps the host of the start.
if [[ $ACTION == restart && $# -eq 2 && -f $2/host ]]; then
    readonly HOST=$(<"$DIR/host")
else
    readonly HOST=${3:-127.0.0.1}
fi
[[ $HOST =~ ^127\.[0-9]{1,3}\.[0-9]{1,3}\.([0-9]{1,3})$ ]] || die "host $HOST is not a loopback address"
# The Erlang port mapper and distribution listen on 127.0.0.1 whatever the host; their ports
# follow the host's last number so that instances on different hosts do not meet.
readonly EPMD_PORT=$((4379 + BASH_REMATCH[1]))
readonly DIST_PORT=$((25669 + BASH_REMATCH[1]))
readonly LOG_DIR="$DIR/log"
readonly TLS_DIR="$DIR/tls"

# Every process the node and the proxies start carries this mark, so that a stop (or the next
# start after a crashed run) finds exactly this instance's processes and nothing else.
readonly MARK="FENWA_BROKER_INSTANCE=$DIR"

# The environment of the node and of rabbitmqctl; written to a file so that the rabbitmqctl
# wrapper sees the same node, cookie and port mapper.
write_env() {
    cat >"$DIR/env.sh" <<EOF
export HOME='$DIR/home'
export RABBITMQ_NODENAME='$NODE'
export RABBITMQ_CONF_ENV_FILE='$DIR/rabbitmq-env.conf'
export RABBITMQ_CONFIG_FILE='$DIR/rabbitmq.conf'
export RABBITMQ_ADVANCED_CONFIG_FILE='$DIR/advanced.config'
export RABBITMQ_ENABLED_PLUGINS_FILE='$DIR/enabled_plugins'
export RABBITMQ_MNESIA_BASE='$DIR/mnesia'
export RABBITMQ_LOG_BASE='$LOG_DIR'
export RABBITMQ_PID_FILE='$DIR/node.pid'
export RABBITMQ_DIST_PORT=$DIST_PORT
export RABBITMQ_CTL_DIST_PORT_MIN=$((DIST_PORT + 10000))
export RABBITMQ_CTL_DIST_PORT_MAX=$((DIST_PORT + 10010))
export RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS='-kernel inet_dist_use_interface {127,0,0,1}'
export ERL_EPMD_PORT=$EPMD_PORT
export ERL_EPMD_ADDRESS=127.0.0.1
EOF
    cat >"$DIR/rabbitmqctl" <<EOF
#!/bin/sh
# rabbitmqctl for the test broker in this directory.
. '$DIR/env.sh'
exec $RABBIT_BIN/rabbitmqctl "\$@"
EOF
    chmod 755 "$DIR/rabbitmqctl"
}

instance_pids() {
    local file pid
    for file in $(grep -lzxF "$MARK" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [[ $pid == "$$" || $pid == "$BASHPID" ]] || echo "$pid"
    done
}

stop_instance() {
    local pids
    pids=$(instance_pids)
    [[ -z $pids ]] && return 0
    # The server script turns TERM into an orderly node stop; give it a little time.
    kill -TERM $pids 2>/dev/null || true
    local deadline=$((SECONDS + 15))
    while ((SECONDS < deadline)); do
        pids=$(instance_pids)
        [[ -z $pids ]] && return 0
        sleep 0.2
    done
    echo "broker: node did not stop in time, killing it" >&2
    kill -KILL $pids 2>/dev/null || true
    sleep 0.5
}

port_open() {
    (exec 3<>"/dev/tcp/${2:-$HOST}/$1") 2>/dev/null
}

check_ports_free() {
    local port
    for port in $TLS_PORT $UNTRUSTED_PORT $MISNAMED_PORT $PLAIN_PORT; do
        if port_open "$port"; then
            die "port $HOST:$port is taken by another program (another test broker or the system's RabbitMQ?)"
        fi
    done
    if port_open "$DIST_PORT" 127.0.0.1; then
        die "port 127.0.0.1:$DIST_PORT is taken by another program (another test broker?)"
    fi
}

make_certificates() {
    rm -rf "$TLS_DIR"
    mkdir -p "$TLS_DIR"
    chmod 700 "$TLS_DIR"
    local ext="$TLS_DIR/server.ext"
    cat >"$ext" <<EOF
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = @names
[names]
DNS.1 = localhost
IP.1 = 127.0.0.1
IP.2 = $HOST
EOF
    cat >"$TLS_DIR/misnamed.ext" <<EOF
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:broker.invalid
EOF
    local ca cas=(ca untrusted-ca)
    if [[ -n ${FENWA_BROKER_CA_CERT:-} || -n ${FENWA_BROKER_CA_KEY:-} ]]; then
        [[ -r ${FENWA_BROKER_CA_CERT:-} && -r ${FENWA_BROKER_CA_KEY:-} ]] ||
            die "FENWA_BROKER_CA_CERT and FENWA_BROKER_CA_KEY must both name readable files"
        cp "$FENWA_BROKER_CA_CERT" "$TLS_DIR/ca.pem"
        cp "$FENWA_BROKER_CA_KEY" "$TLS_DIR/ca.key"
        cas=(untrusted-ca)
    fi
    for ca in "${cas[@]}"; do
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 7 \
            -subj "/O=Fenwa tests/CN=Fenwa $ca" \
            -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
            -keyout "$TLS_DIR/$ca.key" -out "$TLS_DIR/$ca.pem" 2>>"$LOG_DIR/openssl.log"
    done
    # name, issuing CA, extensions, subject CN
    local spec name issuer extfile cn
    for spec in "server ca server.ext localhost" "untrusted untrusted-ca server.ext localhost" \
        "misnamed ca misnamed.ext broker.invalid"; do
        read -r name issuer extfile cn <<<"$spec"
        openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
            -subj "/O=Fenwa tests/CN=$cn" -keyout "$TLS_DIR/$name.key" -out "$TLS_DIR/$name.csr" \
            2>>"$LOG_DIR/openssl.log"
        openssl x509 -req -in "$TLS_DIR/$name.csr" -CA "$TLS_DIR/$issuer.pem" \
            -CAkey "$TLS_DIR/$issuer.key" -CAcreateserial -days 7 -extfile "$TLS_DIR/$extfile" \
            -out "$TLS_DIR/$name.pem" 2>>"$LOG_DIR/openssl.log"
    done
    chmod 600 "$TLS_DIR"/*.key
}

# Users, permissions, the vhost and the test installation's exchanges; passwords are made fresh
# for every run and handed to the tests through broker.json only.
write_definitions() {
    "$PYTHON" - "$DIR" "$INSTALLATION_ID" "$DEVICE_USER" "$INSTALLATION_USER" <<'EOF'
import base64, hashlib, json, os, re, secrets, sys

directory, installation_id, device_user, installation_user = sys.argv[1:5]

def password_hash(password):
    salt = secrets.token_bytes(4)
    return base64.b64encode(salt + hashlib.sha256(salt + password.encode()).digest()).decode()

device_password = secrets.token_hex(12)
installation_password = secrets.token_hex(12)
queue = re.escape("Q." + device_user)
definitions = {
    "vhosts": [{"name": "root"}],
    "users": [
        {"name": name, "password_hash": password_hash(password),
         "hashing_algorithm": "rabbit_password_hashing_sha256", "tags": []}
        for name, password in ((device_user, device_password),
                               (installation_user, installation_password))
    ],
    "permissions": [
        # A device may only make its own queue, bind it to an installation's OUT exchange,
        # read it, and publish to an installation's IN exchange.
        {"user": device_user, "vhost": "root", "configure": f"^{queue}$",
         "write": rf"^({queue}|X\.[0-9]+\.IN)$", "read": rf"^({queue}|X\.[0-9]+\.OUT)$"},
        {"user": installation_user, "vhost": "root", "configure": ".*", "write": ".*", "read": ".*"},
    ],
    "exchanges": [
        {"name": f"X.{installation_id}.{direction}", "vhost": "root", "type": "topic",
         "durable": True, "auto_delete": False, "internal": False, "arguments": {}}
        for direction in ("OUT", "IN")
    ],
    "queues": [], "bindings": [], "parameters": [], "policies": [], "global_parameters": [],
    "topic_permissions": [],
}
fd = os.open(os.path.join(directory, "definitions.json"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, "w") as f:
    json.dump(definitions, f, indent=1)

tls = os.path.join(directory, "tls")
info = {
    "host": os.environ["HOST"],
    "port": int(os.environ["TLS_PORT"]),
    "untrusted_port": int(os.environ["UNTRUSTED_PORT"]),
    "misnamed_port": int(os.environ["MISNAMED_PORT"]),
    "plain_port": int(os.environ["PLAIN_PORT"]),
    "vhost": "root",
    "ca_file": os.path.join(tls, "ca.pem"),
    "untrusted_ca_file": os.path.join(tls, "untrusted-ca.pem"),
    "installation_id": int(installation_id),
    "device_user": device_user,
    "device_password": device_password,
    "installation_user": installation_user,
    "installation_password": installation_password,
    "rabbitmqctl": os.path.join(directory, "rabbitmqctl"),
    "python": sys.executable,
    "fake_installation": os.path.join(os.environ["HERE"], "fake_installation.py"),
    "device_probe": os.path.join(os.environ["HERE"], "device_probe.py"),
    "log_dir": os.path.join(directory, "log"),
}
fd = os.open(os.path.join(directory, "broker.json.tmp"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, "w") as f:
    json.dump(info, f, indent=1)
EOF
}

write_config() {
    mkdir -p "$DIR/home"
    chmod 700 "$DIR/home"
    rm -f "$DIR/home/.erlang.cookie"
    (umask 077 && openssl rand -hex 20 | tr -d '\n' >"$DIR/home/.erlang.cookie")
    chmod 400 "$DIR/home/.erlang.cookie"
    : >"$DIR/rabbitmq-env.conf"
    echo "[]." >"$DIR/enabled_plugins"
    echo "[]." >"$DIR/advanced.config"
    cat >"$DIR/rabbitmq.conf" <<EOF
listeners.tcp.1 = $HOST:$PLAIN_PORT
listeners.ssl.1 = $HOST:$TLS_PORT
ssl_options.cacertfile = $TLS_DIR/ca.pem
ssl_options.certfile = $TLS_DIR/server.pem
ssl_options.keyfile = $TLS_DIR/server.key
ssl_options.verify = verify_none
ssl_options.fail_if_no_peer_cert = false
load_definitions = $DIR/definitions.json
log.file.level = ${FENWA_BROKER_LOG_LEVEL:-info}
log.console = false
disk_free_limit.absolute = 10MB
EOF
}

start_proxy() {
    local port=$1 name=$2
    setsid env "$MARK" socat -d -lf "$LOG_DIR/proxy-$name.log" \
        "OPENSSL-LISTEN:$port,bind=$HOST,reuseaddr,fork,cert=$TLS_DIR/$name.pem,key=$TLS_DIR/$name.key,verify=0" \
        "TCP:$HOST:$PLAIN_PORT" </dev/null >/dev/null 2>&1 &
}

fail_start() {
    echo "broker: $*" >&2
    echo "broker: logs in $LOG_DIR; last lines:" >&2
    tail -n 30 "$LOG_DIR/startup.log" "$LOG_DIR/$NODE.log" >&2 2>/dev/null || true
    stop_instance
    exit 1
}

start() {
    local started=$SECONDS t0
    t0=$(date +%s%N)
    stop_instance
    rm -f "$DIR/broker.json"
    check_ports_free
    command -v socat >/dev/null || die "socat is not installed"
    [[ -x $RABBIT_BIN/rabbitmq-server ]] || die "rabbitmq-server is not installed"
    "$PYTHON" -c "import pika" 2>/dev/null || die "python3-pika is not installed for $PYTHON"

    rm -rf "$DIR/mnesia" "$LOG_DIR"
    mkdir -p "$LOG_DIR"
    make_certificates || die "could not make the certificates; see $LOG_DIR/openssl.log"
    write_env
    write_config
    echo "$HOST" >"$DIR/host"
    export HOST TLS_PORT UNTRUSTED_PORT MISNAMED_PORT PLAIN_PORT HERE
    write_definitions

    # shellcheck source=/dev/null
    (. "$DIR/env.sh" && cd "$DIR" &&
        exec setsid env "$MARK" "$RABBIT_BIN/rabbitmq-server" </dev/null >"$LOG_DIR/startup.log" 2>&1) &
    local server=$!
    start_proxy "$UNTRUSTED_PORT" untrusted
    start_proxy "$MISNAMED_PORT" misnamed

    local deadline=$((started + START_TIMEOUT)) port
    for port in $TLS_PORT $PLAIN_PORT $UNTRUSTED_PORT $MISNAMED_PORT; do
        until port_open "$port"; do
            kill -0 "$server" 2>/dev/null || fail_start "the node exited during start-up"
            ((SECONDS < deadline)) || fail_start "port $port did not open within ${START_TIMEOUT}s"
            sleep 0.1
        done
    done
    # The node opens its listeners only after it has loaded the definitions.
    mv "$DIR/broker.json.tmp" "$DIR/broker.json"
    local ms=$((($(date +%s%N) - t0) / 1000000))
    printf 'broker: node %s ready on %s:%s (TLS) in %d.%03d s\n' "$NODE" "$HOST" "$TLS_PORT" \
        $((ms / 1000)) $((ms % 1000))
    echo "broker: connection data in $DIR/broker.json, logs in $LOG_DIR"
}

# The broker application inside the running node is stopped and started again, as an operator's
# stop_app and start_app do in one go: every client connection is closed as at a shutdown, the
# listeners close and open again, and what the database holds (users, permissions, durable
# exchanges) stays; non-durable queues are gone. The Erlang VM keeps running, so the broker is
# back in a second or two and not after the ~15 s of a node's boot, which is longer than a client
# tries before it gives up.
restart() {
    [[ -f $DIR/broker.json && -f $DIR/env.sh ]] || die "no broker was started in $DIR"
    local t0 ms
    t0=$(date +%s%N)
    "$DIR/rabbitmqctl" -q eval 'ok = rabbit:stop(), ok = rabbit:start().' >/dev/null ||
        die "the broker application did not restart; logs in $LOG_DIR"
    local deadline=$((SECONDS + START_TIMEOUT)) port
    for port in $TLS_PORT $PLAIN_PORT; do
        until port_open "$port"; do
            ((SECONDS < deadline)) || die "port $port did not open again within ${START_TIMEOUT}s"
            sleep 0.1
        done
    done
    ms=$((($(date +%s%N) - t0) / 1000000))
    printf 'broker: node %s restarted in %d.%03d s\n' "$NODE" $((ms / 1000)) $((ms % 1000))
}

case $ACTION in
start) start ;;
restart) restart ;;
stop)
    stop_instance
    rm -f "$DIR/broker.json"
    echo "broker: stopped (logs kept in $LOG_DIR)"
    ;;
*) die "usage: $0 start|restart|stop <instance-dir> [host]" ;;
esac
