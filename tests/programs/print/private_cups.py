#!/usr/bin/env python3
"""A CUPS server of our own: cupsd with its configuration, spool, logs and socket in a temporary
folder and a port of its own, so nothing of the machine's own CUPS is used or changed. It stops when
its `with` block ends, and dies with the process that started it if that is killed.

As a script it runs a command against such a server with a PDF queue as the default printer:
    private_cups.py [--stopped] OUT_FOLDER COMMAND...
CUPS_SERVER names the server to the command; each job arrives as OUT_FOLDER/page.pdf (the last job
wins). With --stopped the queue takes jobs but prints none, so they cost the server nothing.
"""
import ctypes
import grp
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# The PDF printer of cups-filters: the job passes through its PDF filter and is written out as PDF.
PDF_DRIVER = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"


class Unavailable(Exception):
    """cupsd cannot run here; the text says why."""


def _program(name):
    found = shutil.which(name)
    if found:
        return found
    for folder in ("/usr/sbin", "/usr/bin"):
        if os.path.exists(os.path.join(folder, name)):
            return os.path.join(folder, name)
    return None


def _die_with_parent():
    # PR_SET_PDEATHSIG: a test killed at its time limit takes its server with it.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class PrivateCups:
    def __init__(self, start_seconds=15):
        self.start_seconds = start_seconds
        self.root = None
        self.server = None
        self.cupsd = _program("cupsd")
        self.lpadmin = _program("lpadmin")

    def __enter__(self):
        if not self.cupsd or not self.lpadmin:
            raise Unavailable("the cups package is not installed")
        if not os.path.exists(PDF_DRIVER):
            raise Unavailable(f"no PDF printer driver ({PDF_DRIVER})")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.server and self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait(timeout=10)
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
        return False

    @property
    def env(self):
        """The environment that sends a client's requests to this server."""
        return dict(os.environ, CUPS_SERVER=self.socket)

    def document(self, job, number=1):
        """The file a job was sent, as the server keeps it."""
        return os.path.join(self.root, "spool", "d%05d-%03d" % (job, number))

    def log(self, name="error_log"):
        path = os.path.join(self.root, "log", name)
        return open(path, errors="replace").read() if os.path.exists(path) else ""

    def _start(self):
        self.root = tempfile.mkdtemp(prefix="brimble-cups-")
        os.chmod(self.root, 0o755)
        for d in ("conf", "spool", "tmp", "cache", "state", "log"):
            os.makedirs(os.path.join(self.root, d))
        os.chmod(os.path.join(self.root, "spool"), 0o777)
        os.chmod(os.path.join(self.root, "tmp"), 0o1777)
        self.socket = os.path.join(self.root, "cups.sock")
        self.port = _free_port()
        conf = os.path.join(self.root, "conf")
        with open(os.path.join(conf, "cupsd.conf"), "w") as f:
            f.write(f"Listen 127.0.0.1:{self.port}\nListen {self.socket}\nServerName localhost\n"
                    "LogLevel debug\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
                    # The documents of finished jobs stay in the spool, to be looked at.
                    "PreserveJobFiles Yes\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        files = [f"ServerRoot {conf}", f"RequestRoot {self.root}/spool", f"TempDir {self.root}/tmp",
                 f"CacheDir {self.root}/cache", f"StateDir {self.root}/state", "ServerBin /usr/lib/cups",
                 "DataDir /usr/share/cups", f"AccessLog {self.root}/log/access_log",
                 f"ErrorLog {self.root}/log/error_log", f"PageLog {self.root}/log/page_log",
                 # Queues may write to files (the PDF queue's device is one).
                 "FileDevice Yes"]
        if os.geteuid() != 0:
            # Not root: the server, its filters and its system group are the user's own.
            user = pwd.getpwuid(os.geteuid()).pw_name
            group = grp.getgrgid(os.getegid()).gr_name
            files += [f"User {user}", f"Group {group}", f"SystemGroup {group}"]
        with open(os.path.join(conf, "cups-files.conf"), "w") as f:
            f.write("\n".join(files) + "\n")
        self.server = subprocess.Popen(
            [self.cupsd, "-f", "-c", os.path.join(conf, "cupsd.conf"), "-s", os.path.join(conf, "cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            preexec_fn=_die_with_parent)
        deadline = time.monotonic() + self.start_seconds
        while time.monotonic() < deadline and self.server.poll() is None:
            if os.path.exists(self.socket) and self._answers():
                return
            time.sleep(0.1)
        if self.server.poll() is not None:
            said = self.server.stderr.read().decode(errors="replace").strip() or "it ended"
        else:
            said = f"no answer in {self.start_seconds} s"
        last = [line for line in self.log().splitlines() if line.startswith("E ")][-3:]
        raise Unavailable(f"it did not start: {said[:300]}" + ("; " + " / ".join(last) if last else ""))

    def _answers(self):
        lpstat = _program("lpstat")
        if not lpstat:
            return True
        try:
            return subprocess.run([lpstat, "-r"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  timeout=5).stdout.startswith(b"scheduler is running")
        except subprocess.TimeoutExpired:
            return False

    def add_pdf_queue(self, name, out_path, paper="A4", stopped=False, default=True):
        """A queue that writes each job's PDF to out_path, with `paper` as its default paper."""
        def admin(*args):
            result = subprocess.run([self.lpadmin, *args], env=self.env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, timeout=30)
            if result.returncode != 0:
                raise RuntimeError(f"lpadmin {' '.join(args)}: {result.stdout.decode(errors='replace')}")
        admin("-p", name, "-E", "-v", f"file://{out_path}", "-P", PDF_DRIVER, "-o", f"PageSize={paper}",
              "-o", "printer-error-policy=abort-job")
        if default:
            admin("-d", name)
        if stopped:
            subprocess.run([_program("cupsdisable") or "cupsdisable", name], env=self.env, check=True, timeout=30)


def main(argv):
    stopped = bool(argv) and argv[0] == "--stopped"
    if stopped:
        argv = argv[1:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out, command = os.path.abspath(argv[0]), argv[1:]
    os.makedirs(out, exist_ok=True)
    os.chmod(out, 0o777)
    try:
        with PrivateCups() as cups:
            cups.add_pdf_queue("BrimblePDF", os.path.join(out, "page.pdf"), stopped=stopped)
            return subprocess.run(command, env=cups.env).returncode
    except Unavailable as e:
        print(f"no cupsd ({e})", file=sys.stderr)
        return 77


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
