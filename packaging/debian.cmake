# `make package`: a Debian package of the installed tree (cpack -G DEB in the
# build folder). The libraries' packages come from dpkg-shlibdeps; the
# packages the program needs at run time besides its libraries are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulark)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <support@quillmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "put the text of many PDF files into a spreadsheet")
set(CPACK_PACKAGE_DESCRIPTION
    "Tabulark imports the text of an ordered list of PDF files into a spreadsheet:
each line becomes a row, split into columns at spaces, commas, tabs, chosen
characters or as the tables are laid out on the page, on one sheet or a sheet
per file, saved as .xlsx or .csv. Scanned pages are read with OCR
(Tesseract). tabulark-batch runs the same import from a terminal or a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TABULARK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pdftotext converts every file; qpdf decrypts a protected one with the
# password it reads on a pipe; OCR needs Tesseract's English data (the
# default language) and its orientation data (pages on their side).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-utils, qpdf, tesseract-ocr-eng, tesseract-ocr-osd")
# xdg-utils: the workbook window asks xdg-mime for the desktop's program for
# .xlsx files and opens the workbook in it with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "tesseract-ocr-deu, tesseract-ocr-fra, tesseract-ocr-spa, tesseract-ocr-ita, tesseract-ocr-por, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "tesseract-ocr-all")
include(CPack)
