// A C# host: P/Invoke into either edition by name, daykit32 or daykit16
// (daykit32.dll on Windows; libdaykit32.so.1 on Linux, mapped in
// Host.exe.config), printing every pure entry point's answer for Friday
// 5 January 2024; with "business HOLIDAYS", the business days of January
// 2024 from daykit-business, with the holidays it reads from the file
// HOLIDAYS (ISO dates one a line, or iCalendar).
//   mcs -unsafe Host.cs && mono Host.exe [32|16|business HOLIDAYS]
using System;
using System.Globalization;
using System.Runtime.InteropServices;
using System.Text;

// A text result, returned by value: 12 bytes of characters, blank-padded,
// then NUL.
[StructLayout(LayoutKind.Sequential)]
unsafe struct DaykitText {
  public fixed byte Text[12];
}

// The entry points of the ConvHours edition, under their export names.
static class Daykit32 {
  const string Library = "daykit32";
  [DllImport(Library, EntryPoint = "ConvHours", CallingConvention = CallingConvention.Cdecl)]
  public static extern int ConvHours(int hhmm);
  [DllImport(Library, EntryPoint = "DOW", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Dow(int date, string style, byte abbreviate);
  [DllImport(Library, EntryPoint = "RDATE", CallingConvention = CallingConvention.Cdecl)]
  public static extern byte Rdate(int date, int low, int high);
  [DllImport(Library, EntryPoint = "MOY", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Moy(int date, string style, byte abbreviate);
  [DllImport(Library, EntryPoint = "CADATE", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Cadate(int date, byte today);
  [DllImport(Library, EntryPoint = "SinceBOY", CallingConvention = CallingConvention.Cdecl)]
  public static extern int SinceBoy(int date, byte today);
  [DllImport(Library, EntryPoint = "DaysEoy", CallingConvention = CallingConvention.Cdecl)]
  public static extern int DaysEoy(int date, byte today);
  [DllImport(Library, EntryPoint = "QuarterYear", CallingConvention = CallingConvention.Cdecl)]
  public static extern byte QuarterYear(int date, int fiscalStart, byte calendarYear);
  [DllImport(Library, EntryPoint = "DaysBetween", CallingConvention = CallingConvention.Cdecl)]
  public static extern short DaysBetween(int date, int other, byte today);
  [DllImport(Library, EntryPoint = "WorkDays", CallingConvention = CallingConvention.Cdecl)]
  public static extern short WorkDays(int first, int last, byte today);
  [DllImport(Library, EntryPoint = "BDate", CallingConvention = CallingConvention.Cdecl)]
  public static extern int BDate(int date, short days, byte nextDay);
  [DllImport(Library, EntryPoint = "RoundOff", CallingConvention = CallingConvention.Cdecl)]
  public static extern double RoundOff(double value, double unit);
}

// The CONVHOURS edition: the same functions under capital names.
static class Daykit16 {
  const string Library = "daykit16";
  [DllImport(Library, EntryPoint = "CONVHOURS", CallingConvention = CallingConvention.Cdecl)]
  public static extern int ConvHours(int hhmm);
  [DllImport(Library, EntryPoint = "DOW", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Dow(int date, string style, byte abbreviate);
  [DllImport(Library, EntryPoint = "RDATE", CallingConvention = CallingConvention.Cdecl)]
  public static extern byte Rdate(int date, int low, int high);
  [DllImport(Library, EntryPoint = "MOY", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Moy(int date, string style, byte abbreviate);
  [DllImport(Library, EntryPoint = "CADATE", CallingConvention = CallingConvention.Cdecl)]
  public static extern DaykitText Cadate(int date, byte today);
  [DllImport(Library, EntryPoint = "SINCEBOY", CallingConvention = CallingConvention.Cdecl)]
  public static extern int SinceBoy(int date, byte today);
  [DllImport(Library, EntryPoint = "DAYSEOY", CallingConvention = CallingConvention.Cdecl)]
  public static extern int DaysEoy(int date, byte today);
  [DllImport(Library, EntryPoint = "QUARTERYEAR", CallingConvention = CallingConvention.Cdecl)]
  public static extern byte QuarterYear(int date, int fiscalStart, byte calendarYear);
  [DllImport(Library, EntryPoint = "DAYSBETWEEN", CallingConvention = CallingConvention.Cdecl)]
  public static extern short DaysBetween(int date, int other, byte today);
  [DllImport(Library, EntryPoint = "WORKDAYS", CallingConvention = CallingConvention.Cdecl)]
  public static extern short WorkDays(int first, int last, byte today);
  [DllImport(Library, EntryPoint = "BDATE", CallingConvention = CallingConvention.Cdecl)]
  public static extern int BDate(int date, short days, byte nextDay);
  [DllImport(Library, EntryPoint = "ROUNDOFF", CallingConvention = CallingConvention.Cdecl)]
  public static extern double RoundOff(double value, double unit);
}

// One edition's functions, whichever was chosen.
sealed class Edition {
  public Func<int, int> ConvHours;
  public Func<int, string, byte, DaykitText> Dow, Moy;
  public Func<int, int, int, byte> Rdate;
  public Func<int, byte, DaykitText> Cadate;
  public Func<int, byte, int> SinceBoy, DaysEoy;
  public Func<int, int, byte, byte> QuarterYear;
  public Func<int, int, byte, short> DaysBetween, WorkDays;
  public Func<int, short, byte, int> BDate;
  public Func<double, double, double> RoundOff;
}

// The business-calendar library: a holiday file read, a calendar made once,
// counted, both freed.
static class DaykitBusiness {
  const string Library = "daykit-business";
  [DllImport(Library, EntryPoint = "daykit_busday_calendar_new", CallingConvention = CallingConvention.Cdecl)]
  public static extern int CalendarNew(byte[] weekmask, int[] holidays, UIntPtr holidayCount,
                                       out IntPtr calendar);
  [DllImport(Library, EntryPoint = "daykit_busday_calendar_free", CallingConvention = CallingConvention.Cdecl)]
  public static extern void CalendarFree(IntPtr calendar);
  [DllImport(Library, EntryPoint = "daykit_busday_count", CallingConvention = CallingConvention.Cdecl)]
  public static extern int Count(IntPtr calendar, int begin, int end, out long count);
  [DllImport(Library, EntryPoint = "daykit_busday_message", CallingConvention = CallingConvention.Cdecl)]
  public static extern IntPtr Message(int status);
  // The path in UTF-8, NUL-terminated.
  [DllImport(Library, EntryPoint = "daykit_holiday_file_read", CallingConvention = CallingConvention.Cdecl)]
  public static extern int HolidayFileRead(byte[] path, out IntPtr file);
  [DllImport(Library, EntryPoint = "daykit_holiday_file_reason", CallingConvention = CallingConvention.Cdecl)]
  public static extern IntPtr HolidayFileReason(IntPtr file);
  [DllImport(Library, EntryPoint = "daykit_holiday_file_days", CallingConvention = CallingConvention.Cdecl)]
  public static extern int HolidayFileDays(IntPtr file, int first, int last, int[] days,
                                           UIntPtr capacity, out UIntPtr count);
  [DllImport(Library, EntryPoint = "daykit_holiday_file_free", CallingConvention = CallingConvention.Cdecl)]
  public static extern void HolidayFileFree(IntPtr file);

  public const int CannotRead = 7, BadFile = 8;
}

static class Host {
  static readonly DateTime SerialEpoch = new DateTime(1800, 12, 28);

  // Day numbers count from 28 December 1800 (serial 0).
  static int Serial(int year, int month, int day) {
    return (int)(new DateTime(year, month, day) - SerialEpoch).TotalDays;
  }

  static unsafe string Text(DaykitText text) {
    byte* bytes = text.Text;
    int length = 0;
    while (length < 12 && bytes[length] != 0) length++;
    return Encoding.ASCII.GetString(bytes, length);
  }

  static Edition Choose(bool sixteen) {
    if (sixteen) {
      return new Edition {
        ConvHours = Daykit16.ConvHours, Dow = Daykit16.Dow, Rdate = Daykit16.Rdate,
        Moy = Daykit16.Moy, Cadate = Daykit16.Cadate, SinceBoy = Daykit16.SinceBoy,
        DaysEoy = Daykit16.DaysEoy, QuarterYear = Daykit16.QuarterYear,
        DaysBetween = Daykit16.DaysBetween, WorkDays = Daykit16.WorkDays,
        BDate = Daykit16.BDate, RoundOff = Daykit16.RoundOff
      };
    }
    return new Edition {
      ConvHours = Daykit32.ConvHours, Dow = Daykit32.Dow, Rdate = Daykit32.Rdate,
      Moy = Daykit32.Moy, Cadate = Daykit32.Cadate, SinceBoy = Daykit32.SinceBoy,
      DaysEoy = Daykit32.DaysEoy, QuarterYear = Daykit32.QuarterYear,
      DaysBetween = Daykit32.DaysBetween, WorkDays = Daykit32.WorkDays,
      BDate = Daykit32.BDate, RoundOff = Daykit32.RoundOff
    };
  }

  // A UTF-8 text the library owns.
  static string Utf8(IntPtr text) {
    int length = 0;
    while (Marshal.ReadByte(text, length) != 0) length++;
    byte[] bytes = new byte[length];
    Marshal.Copy(text, bytes, 0, length);
    return Encoding.UTF8.GetString(bytes);
  }

  // The holidays of the file from first to last, or null after printing why not.
  static int[] ReadHolidays(string path, int first, int last) {
    IntPtr file;
    int status = DaykitBusiness.HolidayFileRead(Encoding.UTF8.GetBytes(path + "\0"), out file);
    int[] days = null;
    if (status == 0) {
      UIntPtr count;
      status = DaykitBusiness.HolidayFileDays(file, first, last, null, UIntPtr.Zero, out count);
      if (status == 0) {
        days = new int[(int)count];
        status = DaykitBusiness.HolidayFileDays(file, first, last, days, count, out count);
      }
    }
    if (status == DaykitBusiness.CannotRead || status == DaykitBusiness.BadFile) {
      Console.Error.WriteLine("Host: " + Utf8(DaykitBusiness.HolidayFileReason(file)));
    } else if (status != 0) {
      Console.Error.WriteLine("Host: " + path + ": " + Utf8(DaykitBusiness.Message(status)));
    }
    DaykitBusiness.HolidayFileFree(file);
    return status == 0 ? days : null;
  }

  // Business days of January 2024, Monday to Friday, the file's holidays off.
  static int BusinessDays(string holidayFile) {
    byte[] mondayToFriday = {1, 1, 1, 1, 1, 0, 0};
    int[] holidays = ReadHolidays(holidayFile, Serial(2024, 1, 1), Serial(2024, 1, 31));
    if (holidays == null) return 1;
    IntPtr calendar;
    int status = DaykitBusiness.CalendarNew(mondayToFriday, holidays, (UIntPtr)holidays.Length,
                                            out calendar);
    long count = 0;
    if (status == 0) {
      status = DaykitBusiness.Count(calendar, Serial(2024, 1, 1), Serial(2024, 2, 1), out count);
      DaykitBusiness.CalendarFree(calendar);
    }
    if (status != 0) {
      Console.Error.WriteLine("Host: " + Marshal.PtrToStringAnsi(DaykitBusiness.Message(status)));
      return 1;
    }
    Console.WriteLine("busday_count 2024-01-01 2024-02-01: " +
                      count.ToString(CultureInfo.InvariantCulture));
    return 0;
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "business") return BusinessDays(args[1]);
    if (Marshal.SizeOf(typeof(DaykitText)) != 12) {
      Console.Error.WriteLine("Host: DaykitText is not 12 bytes");
      return 1;
    }
    Edition dk = Choose(args.Length > 0 && args[0] == "16");
    int friday = Serial(2024, 1, 5);
    int newYear = Serial(2024, 1, 1);
    int endOfMonth = Serial(2024, 1, 31);
    int fiscalStart = Serial(2023, 7, 1);
    CultureInfo c = CultureInfo.InvariantCulture;

    Console.WriteLine("dow: [" + Text(dk.Dow(friday, "", 0)) + "]");
    Console.WriteLine("moy: [" + Text(dk.Moy(friday, "", 0)) + "]");
    Console.WriteLine("cadate: [" + Text(dk.Cadate(friday, 0)) + "]");
    Console.WriteLine("since_boy: " + dk.SinceBoy(friday, 0).ToString(c));
    Console.WriteLine("days_eoy: " + dk.DaysEoy(friday, 0).ToString(c));
    Console.WriteLine("days_between 2024-01-01: " + dk.DaysBetween(friday, newYear, 0).ToString(c));
    Console.WriteLine("in_range 2024-01-01 2024-01-31: " +
                      dk.Rdate(friday, newYear, endOfMonth).ToString(c));
    Console.WriteLine("quarter_year 2023-07-01: " +
                      dk.QuarterYear(friday, fiscalStart, 0).ToString(c));
    Console.WriteLine("work_days 2024-01-31: " + dk.WorkDays(friday, endOfMonth, 0).ToString(c));
    Console.WriteLine("bdate 1: [" + Text(dk.Cadate(dk.BDate(friday, 1, 0), 0)) + "]");
    Console.WriteLine("round_off 1234.567 0.05: " + dk.RoundOff(1234.567, 0.05).ToString("F2", c));
    Console.WriteLine("conv_hours 1030: " + dk.ConvHours(1030).ToString(c));
    return 0;
  }
}
