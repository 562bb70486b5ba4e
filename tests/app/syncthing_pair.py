#!/usr/bin/env python3
"""Two Syncthing instances on this machine that keep one folder in step, over loopback only.

  syncthing_pair.py setup ROOT     configures ROOT/A and ROOT/B (homes in */syncthing, folders in
                                   */data) on free ports of 127.0.0.1; discovery, relays and NAT off
  syncthing_pair.py wait ROOT N    waits up to N seconds until the two are connected
  syncthing_pair.py pause ROOT     pauses both (nothing goes between them) / resume ROOT
  syncthing_pair.py scan ROOT      both scan their folder now (instead of when their watchers say)
  syncthing_pair.py idle ROOT N    waits up to N seconds until both folders are scanned and in step
"""
import json, os, socket, subprocess, sys, time, urllib.request
import xml.etree.ElementTree as ET

IGNORES = "FUSENBAN.LCK\n.FUSENBAN-*.tmp\n"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def configure(home, name, gui_port, sync_port, folder, own_id, peer_id, peer_name, peer_port):
    path = os.path.join(home, "config.xml")
    tree = ET.parse(path)
    root = tree.getroot()
    for d in root.findall("device"):
        d.set("name", name)
    peer = ET.SubElement(root, "device", {"id": peer_id, "name": peer_name, "compression": "metadata",
                                          "introducer": "false"})
    ET.SubElement(peer, "address").text = f"tcp://127.0.0.1:{peer_port}"
    ET.SubElement(peer, "paused").text = "false"
    root.find("gui/address").text = f"127.0.0.1:{gui_port}"
    options = root.find("options")
    for key, value in {"listenAddress": f"tcp://127.0.0.1:{sync_port}", "globalAnnounceEnabled": "false",
                       "localAnnounceEnabled": "false", "relaysEnabled": "false", "natEnabled": "false",
                       "startBrowser": "false", "urAccepted": "-1", "crashReportingEnabled": "false",
                       "autoUpgradeIntervalH": "0", "reconnectionIntervalS": "1", "setLowPriority": "false"}.items():
        options.find(key).text = value
    f = ET.SubElement(root, "folder", {"id": "fusenban", "label": "fusenban", "path": folder, "type": "sendreceive",
                                       "rescanIntervalS": "3600", "fsWatcherEnabled": "true", "fsWatcherDelayS": "1",
                                       "ignorePerms": "false", "autoNormalize": "true"})
    ET.SubElement(f, "filesystemType").text = "basic"
    for i in (own_id, peer_id):
        ET.SubElement(f, "device", {"id": i, "introducedBy": ""})
    ET.SubElement(f, "markerName").text = ".stfolder"
    # Without it a conflict keeps no copy: the older side's change is dropped.
    ET.SubElement(f, "maxConflicts").text = "10"
    tree.write(path)
    return root.find("gui/apikey").text


def setup(base):
    ids, ports = {}, {}
    for n in "AB":
        home = os.path.join(base, n, "syncthing")
        subprocess.run(["syncthing", "generate", "--home", home, "--no-default-folder", "--skip-port-probing"],
                       capture_output=True, check=True)
        ids[n] = subprocess.run(["syncthing", "serve", "--home", home, "--device-id"], capture_output=True,
                                text=True, check=True).stdout.strip()
        ports[n] = (free_port(), free_port())
    state = {}
    for n, other in (("A", "B"), ("B", "A")):
        folder = os.path.join(base, n, "data")
        os.makedirs(os.path.join(folder, ".stfolder"), exist_ok=True)
        with open(os.path.join(folder, ".stignore"), "w") as f:
            f.write(IGNORES)
        key = configure(os.path.join(base, n, "syncthing"), n, ports[n][0], ports[n][1], folder, ids[n], ids[other],
                        other, ports[other][1])
        state[n] = {"gui": f"http://127.0.0.1:{ports[n][0]}", "key": key, "peer": ids[other]}
    with open(os.path.join(base, "pair.json"), "w") as f:
        json.dump(state, f)


def rest(peer, path, method="GET"):
    req = urllib.request.Request(peer["gui"] + path, method=method, headers={"X-API-Key": peer["key"]})
    with urllib.request.urlopen(req, timeout=5) as r:
        body = r.read()
        return json.loads(body) if body else None


def until(seconds, test):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if test():
                return 0
        except OSError:
            pass
        time.sleep(0.2)
    return 1


def main():
    command, base = sys.argv[1], sys.argv[2]
    if command == "setup":
        setup(base)
        return 0
    with open(os.path.join(base, "pair.json")) as f:
        state = json.load(f)
    peers = list(state.values())
    if command == "wait":
        return until(float(sys.argv[3]), lambda: all(
            rest(p, "/rest/system/connections")["connections"].get(p["peer"], {}).get("connected") for p in peers))
    if command == "scan":
        for p in peers:
            rest(p, "/rest/db/scan?folder=fusenban", "POST")
        return 0
    if command in ("pause", "resume"):
        for p in peers:
            rest(p, "/rest/system/" + command, "POST")
        return 0
    if command == "idle":
        def in_step():
            for p in peers:
                status = rest(p, "/rest/db/status?folder=fusenban")
                if status["state"] != "idle" or status["needTotalItems"] != 0:
                    return False
                if rest(p, "/rest/db/completion?folder=fusenban&device=" + p["peer"])["completion"] < 100:
                    return False
            return True
        return until(float(sys.argv[3]), in_step)
    return 2


if __name__ == "__main__":
    sys.exit(main())
