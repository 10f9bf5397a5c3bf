"""A Python host: the daykit module over either edition, printing every pure
entry point's answer for Friday 5 January 2024.

    python3 host.py [32|16]
"""
import datetime
import sys

import daykit

edition = 16 if sys.argv[1:] == ["16"] else 32
dk = daykit.load(edition=edition)
friday = datetime.date(2024, 1, 5)
new_year = datetime.date(2024, 1, 1)
end_of_month = datetime.date(2024, 1, 31)
fiscal_start = datetime.date(2023, 7, 1)

print(f"dow: [{dk.dow(friday)}]")
print(f"moy: [{dk.moy(friday)}]")
print(f"cadate: [{dk.cadate(friday)}]")
print(f"since_boy: {dk.since_boy(friday)}")
print(f"days_eoy: {dk.days_eoy(friday)}")
print(f"days_between 2024-01-01: {dk.days_between(friday, new_year)}")
print(f"in_range 2024-01-01 2024-01-31: {int(dk.in_range(friday, new_year, end_of_month))}")
print(f"quarter_year 2023-07-01: {dk.quarter(friday, fiscal_start)}")
print(f"work_days 2024-01-31: {dk.work_days(friday, end_of_month)}")
print(f"bdate 1: [{dk.cadate(dk.bdate(friday, 1))}]")
print(f"round_off 1234.567 0.05: {dk.round_off(1234.567, 0.05):.2f}")
print(f"conv_hours 1030: {dk.conv_hours(1030)}")
