#!/usr/bin/env python3
"""Prints every cell of an XLSX workbook, one line each, tab-separated:
sheet, row, column (1-based), kind, value, number format.
Kinds: texto, numero, data, hora, vazio. Dates print as dd/mm/yyyy, times as hh:mm:ss,
numbers with repr() so no digit is lost."""
import datetime
import sys

import openpyxl


def descreve(celula):
    valor = celula.value
    if valor is None:
        return "vazio", ""
    if isinstance(valor, datetime.datetime):
        if valor.time() == datetime.time(0) and celula.is_date:
            return "data", valor.strftime("%d/%m/%Y")
        return "data", valor.strftime("%d/%m/%Y %H:%M:%S")
    if isinstance(valor, datetime.date):
        return "data", valor.strftime("%d/%m/%Y")
    if isinstance(valor, datetime.time):
        return "hora", valor.strftime("%H:%M:%S")
    if isinstance(valor, datetime.timedelta):
        segundos = round(valor.total_seconds())
        return "hora", "%02d:%02d:%02d" % (segundos // 3600, segundos // 60 % 60, segundos % 60)
    if isinstance(valor, bool):
        return "texto", str(valor)
    if isinstance(valor, (int, float)):
        return "numero", repr(valor)
    return "texto", str(valor).replace("\t", "\\t").replace("\n", "\\n")


def main():
    livro = openpyxl.load_workbook(sys.argv[1], read_only=True)
    saida = sys.stdout
    for folha in livro.worksheets:
        for linha in folha.iter_rows():
            for celula in linha:
                if getattr(celula, "value", None) is None and not hasattr(celula, "row"):
                    continue
                tipo, valor = descreve(celula)
                saida.write("%s\t%d\t%d\t%s\t%s\t%s\n" % (folha.title, celula.row, celula.column, tipo, valor,
                                                         celula.number_format))


if __name__ == "__main__":
    main()
