"""Start-up time, peak memory and reply time of trivole, under a private Xvfb.

    python3 mesure.py TRIVOLE MINIMALE REPONSE [RUNS]

TRIVOLE is the program, MINIMALE the plain QWidget window of the same size
(trivole_fenetre_minimale), REPONSE the instrumented reply-time program
(trivole_bench_reponse). RUNS launches of each program (default 15), after
one warm-up launch each, taken in turn, each round starting with the next.
The minimal window is measured twice: bare, and with one line of text
(--texte), which adds what any window with text pays: the font database.
In the first pass it is measured a third time with the content of the
game's opening window drawn by Qt's own widgets (--contenu, its texts in
their faces and sizes, the level's box and bar, the three button
pictures): what any window showing that pays.

Start-up and memory are measured in two passes: without a session bus (none
in the programs' environment), then under a private session bus
(dbus-run-session) whose accessibility bus runs (at-spi2-core's launcher,
started through org.a11y.Bus before the first launch), with the screen
reader's flag off, as on a desktop where no assistive tool runs: Qt then
asks the bus whether a tool listens, and the game must make no accessible
object. One more launch of the game in the second pass counts the
applications on the accessibility bus while it runs: 0 where the game
stayed off it. The second pass needs the packages dbus, dbus-bin and
at-spi2-core; without them it is left out, and said so.

Start-up: from just before the launch to the first moment the window's
pixel 0, 100 shows (25, 0, 230) on the screen, the colour the game paints
at its left edge and the minimal window fills itself with: the same
outside measure for both. Memory: the peak resident set (VmHWM) half a
second after the window showed. Both as medians and as trivole/minimal.

Reply time, twice: the instrumented program (click to move applied, inside
the event loop), and the real trivole from outside (its move line appearing
in RAPPORT.TXT to the piece at rest on its point on the screen).
"""

import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import accessibilite  # noqa: E402  (their private session bus with its accessibility bus)
import bureau  # noqa: E402  (the end-to-end tests' X server, pixels and program driver)

COULEUR = (25, 0, 230)


def environnement(serveur, dossier, bus=None):
    """A launch's environment: no session bus, or that of `bus` (a
    BusDeSession)."""
    config = tempfile.mkdtemp(prefix="config-", dir=dossier)
    runtime = tempfile.mkdtemp(prefix="run-", dir=dossier)
    os.chmod(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "DBUS_", "AT_SPI_")) and k not in ("SESSION_MANAGER", "NO_AT_BRIDGE")}
    env.update(DISPLAY=serveur.display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config,
               XDG_RUNTIME_DIR=runtime, HOME=dossier)
    for nom, valeur in (bus.env_programme if bus else {}).items():
        if valeur is not None:
            env[nom] = valeur
    return env


def couleur_en(serveur, x, y):
    return serveur.capture(x, y, 1, 1).pixel(x, y)


def un_lancement(serveur, programme, dossier, bus=None, pendant=None):
    """(seconds to the window on the screen, peak RSS in KiB) of one launch
    of `programme`, a command line, on the session bus `bus` if any; with
    `pendant`, what it returns, called while the program runs, after the
    peak was read."""
    env = environnement(serveur, dossier, bus)
    t0 = time.perf_counter()
    p = subprocess.Popen(programme, cwd=dossier, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while couleur_en(serveur, 0, 100) != COULEUR:
            if p.poll() is not None:
                raise RuntimeError(f"{programme} ended before showing its window")
            if time.perf_counter() - t0 > 30:
                raise RuntimeError(f"{programme} showed no window at 0, 0 within 30 s")
            time.sleep(0.0005)
        t1 = time.perf_counter()
        time.sleep(0.5)
        with open(f"/proc/{p.pid}/status") as f:
            hwm = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
        vu = pendant() if pendant is not None else None
    finally:
        p.terminate()
        p.wait()
    while couleur_en(serveur, 0, 100) == COULEUR:  # the window has gone
        time.sleep(0.001)
    return (t1 - t0, hwm) if pendant is None else vu


def demarrage(serveur, programmes, essais, dossier, bus=None):
    """{name: [(seconds, KiB)]}, the programs taken in turn, each round
    starting with the next one."""
    mesures = {nom: [] for nom in programmes}
    noms = list(programmes)
    for nom in noms:  # warm-up: the system's caches
        un_lancement(serveur, programmes[nom], dossier, bus)
    for i in range(essais):
        for nom in noms[i % len(noms):] + noms[:i % len(noms)]:
            mesures[nom].append(un_lancement(serveur, programmes[nom], dossier, bus))
    return mesures


def afficher(mesures):
    """Prints the medians and the ratios of trivole to the baselines."""
    med = {nom: (statistics.median(t for t, _ in m) * 1000, statistics.median(h for _, h in m) / 1024)
           for nom, m in mesures.items()}
    for nom, m in mesures.items():
        t = sorted(x * 1000 for x, _ in m)
        print(f"{nom:15s} start-up median {med[nom][0]:6.1f} ms (min {t[0]:.1f}, max {t[-1]:.1f}), "
              f"peak RSS median {med[nom][1]:5.1f} MiB, {len(t)} runs")
    for base in ("minimal", "minimal+text", "minimal+content"):
        if base not in med:
            continue
        print(f"ratio trivole/{base}: start-up {med['trivole'][0] / med[base][0]:.2f}, "
              f"peak memory {med['trivole'][1] / med[base][1]:.2f}")


def bus_d_accessibilite(serveur, dossier):
    """A private session bus (dbus-run-session) whose accessibility bus
    runs, the screen reader's flag left off; None, said why, where it cannot
    be had."""
    try:
        bus = accessibilite.BusDeSession(serveur, dossier)
    except bureau.Indisponible as e:
        print(f"no pass with a session bus: {e}")
        return None

    def appel(*arguments):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               *arguments], env=bus.env_client, capture_output=True, text=True, timeout=20)

    try:
        adresse = appel("org.a11y.Bus.GetAddress")
        drapeau = appel("org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled")
    except (OSError, subprocess.TimeoutExpired) as e:
        adresse = drapeau = subprocess.CompletedProcess([], 1, "", str(e))
    if adresse.returncode != 0 or "boolean false" not in drapeau.stdout:
        print("no pass with a session bus: its accessibility bus does not answer as it should "
              f"[needs the packages dbus-bin and at-spi2-core]: {(adresse.stderr or drapeau.stdout).strip()}")
        fermer_le_bus(bus)
        return None
    bus.adresse_a11y = adresse.stdout.split('"')[1]
    print(f"session bus {bus.adresse}, accessibility bus {bus.adresse_a11y}, screen reader's flag off")
    return bus


def applications_sur_le_bus(bus):
    """How many applications the accessibility bus's registry lists."""
    r = subprocess.run(["dbus-send", f"--bus={bus.adresse_a11y}", "--print-reply", "--dest=org.a11y.atspi.Registry",
                        "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible.GetChildren"],
                       env=bus.env_client, capture_output=True, text=True, timeout=20)
    if r.returncode != 0:
        raise RuntimeError(f"the accessibility registry does not answer: {r.stderr.strip()}")
    return r.stdout.count("struct {")


def fermer_le_bus(bus):
    bus.fermer()
    restes = bus.balayer()
    if restes:
        print(f"processes of the session bus still ran after it, ended: {restes}", file=sys.stderr)


def reponse_du_dehors(serveur, trivole, dossier, echantillons=15):
    """Seconds from each computer's move line appearing in the report to
    its piece at rest on its point, in the real program: its first move of
    a game it starts, or its answer to a click on point 12."""
    config = tempfile.mkdtemp(prefix="config-", dir=dossier)
    travail = tempfile.mkdtemp(prefix="partie-", dir=dossier)
    jeu = bureau.Trivole(serveur, trivole, travail, config)

    def cliquer(x, y):  # without waiting for xdotool, which lingers after the click
        return subprocess.Popen(["xdotool", "mousemove", str(jeu.x + x), str(jeu.y + y), "click", "1"],
                                env=dict(os.environ, DISPLAY=serveur.display))

    def attendre_ligne(n):
        fin = time.perf_counter() + 10
        while len(jeu.lignes()) < n:
            if time.perf_counter() > fin:
                raise RuntimeError("the computer did not answer")
            time.sleep(0.0002)
        return time.perf_counter()

    durees = []
    ordinateur = True  # nothing stored: the computer starts the first game
    try:
        for _ in range(echantillons):
            avant = len(jeu.lignes())
            clics = [cliquer(*jeu.centre_de_bouton("Départ"))]
            if ordinateur:
                t0 = attendre_ligne(avant + 3)
            else:
                attendre_ligne(avant + 2)
                time.sleep(0.6)  # no double click with the click before
                clics.append(cliquer(*jeu.centre_de_case(0)))
                t0 = attendre_ligne(avant + 4)
            arrivee = bureau.arrivee_rouge(jeu.lignes()[-1])
            while not jeu.rouge_pose(arrivee):
                time.sleep(0.0005)
            durees.append(time.perf_counter() - t0)
            for c in clics:
                c.wait()
            ordinateur = not ordinateur
            time.sleep(0.6)
    finally:
        jeu.arreter()
    return durees


def machine():
    modele, coeurs = "?", os.cpu_count()
    try:
        sortie = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
        for l in sortie.splitlines():
            if l.startswith("Model name:"):
                modele = l.split(":", 1)[1].strip()
    except OSError:
        pass
    charge = os.getloadavg()
    return f"{modele}, {coeurs} cores, {platform.system()} {platform.release()}, load {charge[0]:.2f}"


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    trivole, minimale, reponse = (os.path.abspath(a) for a in sys.argv[1:4])
    essais = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    print(time.strftime("%Y-%m-%d %H:%M"), "-", machine())
    serveur = bureau.ServeurX(1280, 800)
    dossier = tempfile.mkdtemp(prefix="trivole-mesure-")
    try:
        programmes = {"trivole": [trivole], "minimal": [minimale], "minimal+text": [minimale, "--texte"]}
        images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "images")
        print("without a session bus:")
        afficher(demarrage(serveur, {**programmes, "minimal+content": [minimale, "--contenu", images]}, essais,
                           dossier))
        bus = bus_d_accessibilite(serveur, dossier)
        if bus is not None:
            try:
                print("with a session bus and its accessibility bus, no screen reader's flag:")
                afficher(demarrage(serveur, programmes, essais, dossier, bus))
                # Whether the game went on the accessibility bus all the same.
                n = un_lancement(serveur, [trivole], dossier, bus, pendant=lambda: applications_sur_le_bus(bus))
                print(f"applications on the accessibility bus while trivole runs: {n}")
            finally:
                fermer_le_bus(bus)
        print("targets, against minimal+text: start-up at most 1.25, peak memory at most 1.10")

        env = environnement(serveur, dossier)
        sortie = subprocess.run([reponse, "30"], cwd=dossier, env=env, capture_output=True, text=True,
                                timeout=300)
        print("reply time inside the event loop (trivole_bench_reponse, 30 samples):")
        print("  " + "\n  ".join(sortie.stdout.strip().splitlines()[-2:]))
        if sortie.returncode != 0:
            print(sortie.stderr, file=sys.stderr)
            return 1

        durees = sorted(d * 1000 for d in reponse_du_dehors(serveur, trivole, dossier))
        print(f"reply time from outside (move line in RAPPORT.TXT to the piece at rest on the screen): "
              f"median {statistics.median(durees):.1f} ms (min {durees[0]:.1f}, max {durees[-1]:.1f}), "
              f"{len(durees)} moves")
    finally:
        serveur.arreter()
        shutil.rmtree(dossier, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
