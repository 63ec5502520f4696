#!/usr/bin/env bash
# A real printer for the printing tests: CUPS with a cups-pdf queue "PDF" as
# the default printer, whose jobs become PDF files in OUT_DIR, each with a
# text copy (pdftotext) beside it for the tests to read. Run as root.
#   printing.sh start OUT_DIR   start cupsd if needed and add the queue
#   printing.sh remove          remove the queue: the machine has no printer
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wait_for_cupsd() {
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.1
  done
  echo "printing: cupsd did not start" >&2
  return 1
}

case ${1:-} in
  start)
    out=$2
    mkdir -p "$out"
    chmod 0777 "$out"
    conf=/etc/cups/cups-pdf.conf
    sed -i -E \
      -e "s|^#?Out .*|Out $out|" \
      -e "s|^#?AnonDirName .*|AnonDirName $out|" \
      -e "s|^#?PostProcessing.*|PostProcessing $here/pdf-to-text.sh|" "$conf"
    lpstat -r 2>/dev/null | grep -q "is running" || cupsd
    wait_for_cupsd
    lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    lpadmin -d PDF
    ;;
  remove)
    lpadmin -x PDF 2>/dev/null || true
    ;;
  *)
    echo "printing: start OUT_DIR | remove" >&2
    exit 2
    ;;
esac
