#!/usr/bin/env python3
"""Opens noVNC's page in headless Chromium and saves a screenshot once the
remote desktop is drawn.

    browser_screenshot.py URL OUT.png WIDTH HEIGHT TIMEOUT_SECONDS

Chromium's own --screenshot cannot be used: it shoots when the page has
loaded, and --virtual-time-budget runs the page's clock ahead of the
WebSocket, so the picture shows "Connecting...". Here the browser is driven
over its DevTools pipe (file descriptors 3 and 4, NUL-terminated JSON), which
needs nothing beyond Python: the page is asked until noVNC says it is
connected and its canvas holds drawn pixels, then the screenshot is taken.
On timeout the screenshot is saved anyway, for the failure report.
"""
import base64
import json
import os
import subprocess
import sys
import time

# What noVNC shows: its connected state on the root element, then a canvas
# whose pixels become opaque as the first framebuffer update is drawn, then
# its status message gone.
READY = r"""(() => {
  if (!document.documentElement.classList.contains('noVNC_connected'))
    return 'noVNC is not connected';
  const c = document.querySelector('#noVNC_container canvas');
  if (!c || c.width === 0) return 'noVNC has no canvas';
  const d = c.getContext('2d').getImageData(0, 0, Math.min(c.width, 400), Math.min(c.height, 200)).data;
  let drawn = false;
  for (let i = 3; i < d.length && !drawn; i += 4) drawn = d[i] !== 0;
  if (!drawn) return 'noVNC canvas is not drawn yet';
  // "Connected to ..." covers the top of the desktop for a moment, then
  // slides up out of the page.
  if (document.getElementById('noVNC_status').getBoundingClientRect().bottom > 0)
    return 'noVNC status message still shown';
  return 'ready';
})()"""


class DevTools:
    def __init__(self, width, height):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        # The child's descriptors 3 and 4 are the pipe ends DevTools uses. The
        # ends are copied out of the way first: a pipe end that already is 3
        # or 4 would stay close-on-exec through dup2 onto itself.
        def child_fds():
            reads, writes = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(reads, 3)
            os.dup2(writes, 4)
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--remote-debugging-pipe", f"--window-size={width},{height}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=child_fds, close_fds=False)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer = b""
        self.next_id = 0

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_chrome, 65536)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        try:
            self.call("Browser.close")
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def main():
    url, out, width, height, timeout = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
    browser = DevTools(width, height)
    try:
        target = browser.call("Target.createTarget", url=url, width=width, height=height)["targetId"]
        session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        # The viewport exactly WIDTH x HEIGHT at one device pixel per CSS
        # pixel, whatever the headless window's frame takes.
        browser.call("Emulation.setDeviceMetricsOverride", session,
                     width=width, height=height, deviceScaleFactor=1, mobile=False)
        deadline = time.monotonic() + timeout
        state = "page not asked yet"
        while time.monotonic() < deadline:
            result = browser.call("Runtime.evaluate", session, expression=READY, returnByValue=True)
            state = result["result"].get("value", str(result))
            if state == "ready":
                break
            time.sleep(0.2)
        shot = browser.call("Page.captureScreenshot", session, format="png")["data"]
        with open(out, "wb") as f:
            f.write(base64.b64decode(shot))
    finally:
        browser.close()
    if state != "ready":
        print(f"browser_screenshot: after {timeout:g} s: {state}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
