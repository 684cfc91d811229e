"""The load of scripts/soak-server.sh: mixed traffic against one kavendum-server, then figures."""
import argparse
import http.client
import json
import os
import random
import socket
import threading
import time
from urllib.parse import urlparse

parser = argparse.ArgumentParser()
parser.add_argument("--url", required=True)
parser.add_argument("--pid", type=int, required=True)
parser.add_argument("--duration", type=float, required=True)
parser.add_argument("--renders", required=True, help="the server's render folder, to find its browsers")
args = parser.parse_args()
address = urlparse(args.url)
host, port = address.hostname, address.port
stop = threading.Event()
lock = threading.Lock()
counts = {}
latencies = []

PAGE = ("<!doctype html><body style=margin:0><div id=b style='width:100vw;height:100vh'></div><script>"
        "requestAnimationFrame(function f(t){document.getElementById('b').style.background='hsl('+(t%360)+',80%,50%)';"
        "requestAnimationFrame(f);});</script></body>")


def count(name, n=1):
    with lock:
        counts[name] = counts.get(name, 0) + n


def rss_kb():
    with open(f"/proc/{args.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def render_body(duration_ms=1000):
    return json.dumps({"html": PAGE, "width": 32, "height": 32, "durationMs": duration_ms, "fps": 10}).encode()


def cheap_worker():
    connection = http.client.HTTPConnection(host, port, timeout=10)
    paths = [("GET", "/healthz", None), ("GET", "/api/promos?key=all&token=secret", None),
             ("POST", "/api/promos/track", b'{"id":"none","type":"click"}'), ("GET", "/api/nothing", None),
             ("GET", "/api/auth/me", None)]
    while not stop.is_set():
        method, path, body = random.choice(paths)
        started = time.perf_counter()
        try:
            connection.request(method, path, body=body, headers={"Content-Type": "application/json"} if body else {})
            response = connection.getresponse()
            response.read()
            with lock:
                latencies.append(time.perf_counter() - started)
            count("cheap")
            if response.status >= 500:
                count("cheap_5xx")
        except Exception:
            count("cheap_errors")
            connection.close()
            connection = http.client.HTTPConnection(host, port, timeout=10)


def render_worker(hang_up_every):
    n = 0
    while not stop.is_set():
        n += 1
        if hang_up_every and n % hang_up_every == 0:
            # Sends a render and hangs up while it runs.
            try:
                with socket.create_connection((host, port), timeout=10) as s:
                    body = render_body(5000)
                    s.sendall(b"POST /api/convert/html HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                              b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)
                    time.sleep(random.uniform(0.05, 0.6))
                count("hang_ups")
            except Exception:
                count("hang_up_errors")
            continue
        connection = http.client.HTTPConnection(host, port, timeout=120)
        try:
            connection.request("POST", "/api/convert/html", body=render_body(), headers={"Content-Type": "application/json"})
            response = connection.getresponse()
            data = response.read()
            if response.status == 200 and data[4:8] == b"ftyp":
                count("renders_ok")
            elif response.status == 503:
                count("renders_busy")
                time.sleep(float(response.getheader("Retry-After", "1")) / 4)
            else:
                count(f"renders_{response.status}")
        except Exception:
            count("render_errors")
        finally:
            connection.close()


def oversized_worker():
    big = b"x" * (6 * 1024 * 1024)
    while not stop.is_set():
        connection = http.client.HTTPConnection(host, port, timeout=30)
        try:
            connection.request("POST", "/api/convert/html", body=big, headers={"Content-Type": "application/json"})
            response = connection.getresponse()
            response.read()
            count("oversized_413" if response.status == 413 else f"oversized_{response.status}")
        except Exception:
            count("oversized_errors")
        finally:
            connection.close()
        stop.wait(0.5)


MALFORMED = [b"GET / HTTP/1.1\r\n\r\n", b"GET / HTTP/9.9\r\nHost: x\r\n\r\n",
             b"POST /api/promos/track HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
             b"POST /api/promos/track HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
             b"GET / HTTP/1.1\r\nHost: x\r\nX: " + b"a" * 40000 + b"\r\n\r\n", b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n",
             b"GET /healthz HTTP/1.1\nHost: x\n\n", b"POST /api/convert/html HTTP/1.1\r\nHost: x\r\nContent-Length: 18446744073709551616\r\n\r\n"]


def malformed_worker():
    while not stop.is_set():
        try:
            with socket.create_connection((host, port), timeout=10) as s:
                s.sendall(random.choice(MALFORMED))
                answer = s.recv(64)
                count("malformed_4xx" if answer[9:10] == b"4" or answer[9:10] == b"5" else "malformed_other")
        except Exception:
            count("malformed_errors")
        stop.wait(0.05)


def slowloris_worker(connections=40):
    sockets = []
    while not stop.is_set():
        while len(sockets) < connections:
            try:
                s = socket.create_connection((host, port), timeout=5)
                s.sendall(b"GET /healthz HTTP/1.1\r\nHost: x\r\n")
                sockets.append(s)
                count("slowloris_opened")
            except Exception:
                count("slowloris_errors")
                break
        for s in list(sockets):
            try:
                s.sendall(b"X-a: b\r\n")
            except Exception:
                sockets.remove(s)
                count("slowloris_closed_by_server")
        stop.wait(0.5)
    for s in sockets:
        s.close()


def browser_processes():
    found = 0
    for entry in os.listdir("/proc"):
        # This script names the folder on its own command line.
        if entry.isdigit() and int(entry) != os.getpid():
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    found += args.renders.encode() in cmdline.read()
            except OSError:
                pass
    return found


memory_at_start = rss_kb()
threads = [threading.Thread(target=cheap_worker) for _ in range(8)]
threads += [threading.Thread(target=render_worker, args=(0,)), threading.Thread(target=render_worker, args=(3,))]
threads += [threading.Thread(target=oversized_worker), threading.Thread(target=malformed_worker), threading.Thread(target=slowloris_worker)]
started = time.time()
for thread in threads:
    thread.start()
# Memory once the caches, the database and the first browsers have been through their first use.
warm_up = min(30.0, args.duration / 5)
time.sleep(warm_up)
memory_after_warm_up = rss_kb()
with lock:
    latencies.clear()
    counts.clear()
measured_from = time.time()
time.sleep(max(0.0, args.duration - warm_up))
stop.set()
for thread in threads:
    thread.join()
measured = time.time() - measured_from
# Browsers of the last cancelled renders may take a moment to be reaped.
settled = time.time()
while browser_processes() and time.time() - settled < 10:
    time.sleep(0.1)
time.sleep(max(0.0, 2 - (time.time() - settled)))
memory_at_end = rss_kb()
leftover = browser_processes()

latencies.sort()
p = lambda q: latencies[min(len(latencies) - 1, int(q * len(latencies)))] * 1000 if latencies else float("nan")
print(f"soak: {args.duration:.0f} s (figures over the last {measured:.0f} s, after {warm_up:.0f} s of warm-up)")
print(f"cheap requests: {counts.get('cheap', 0)} = {counts.get('cheap', 0) / measured:.0f} requests/s, "
      f"p50 {p(0.5):.1f} ms, p99 {p(0.99):.1f} ms, errors {counts.get('cheap_errors', 0)}, 5xx {counts.get('cheap_5xx', 0)}")
print(f"renders: {counts.get('renders_ok', 0)} valid MP4s = {counts.get('renders_ok', 0) / measured:.2f} renders/s, "
      f"busy {counts.get('renders_busy', 0)}, hang-ups {counts.get('hang_ups', 0)}, "
      f"other {dict((k, v) for k, v in counts.items() if k.startswith('render') and k not in ('renders_ok', 'renders_busy'))}")
print(f"oversized: {counts.get('oversized_413', 0)} answered 413, "
      f"other {dict((k, v) for k, v in counts.items() if k.startswith('oversized') and k != 'oversized_413')}")
print(f"malformed: {counts.get('malformed_4xx', 0)} refused with 4xx/5xx, other {counts.get('malformed_other', 0)}, "
      f"errors {counts.get('malformed_errors', 0)}")
print(f"slowloris: {counts.get('slowloris_opened', 0)} opened, {counts.get('slowloris_closed_by_server', 0)} closed by the server")
print(f"memory: {memory_at_start} kB at start, {memory_after_warm_up} kB after warm-up, {memory_at_end} kB at the end "
      f"({(memory_at_end - memory_after_warm_up) * 100 / max(1, memory_after_warm_up):+.1f} % from warm-up)")
print(f"render processes left after the load: {leftover} (the last were gone {time.time() - settled - 2:.1f} s after it)")
healthy = (counts.get("cheap_errors", 0) == 0 and counts.get("renders_ok", 0) > 0 and leftover == 0
           and memory_at_end <= memory_after_warm_up * 1.10 and counts.get("cheap_5xx", 0) == 0)
print("PASS" if healthy else "FAIL")
raise SystemExit(0 if healthy else 1)
