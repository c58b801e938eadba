// Generated from the layout files of app/ui/layouts; do not edit.
#include "ui/UiLayouts.h"

#include <string_view>

namespace {
struct TEmbeddedLayout {
    const char16_t* Name;
    const char16_t* Text;
};
const TEmbeddedLayout Layouts[] = {
    {u"About.layout", uR"VANDREL_LAYOUT(object frmAbout: TfrmAbout
  Left = 0
  Top = 0
  Width = 641
  Height = 345
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'About'
  Color = clWhite
  Font.Height = -11
  Font.Name = 'Tahoma'
  FormStyle = fsStayOnTop
  KeyPreview = True
  Position = poScreenCenter
  OnActivate = FormActivate
  OnKeyPress = FormKeyPress
  object imgProduct: TImage
    Left = 8
    Top = 8
    Width = 300
    Height = 300
    Proportional = True
    Stretch = True
  end
  object pnlInfo: TPanel
    Left = 316
    Top = 8
    Width = 309
    Height = 268
    BevelInner = bvLowered
    BevelOuter = bvRaised
    Color = clWhite
    TabOrder = 0
    object lblTitle1: TLabel
      Left = 8
      Top = 12
      Width = 293
      Height = 16
      Alignment = taCenter
      AutoSize = False
      Caption = 'Vulnerability Assessment of Nearby'
    end
    object lblTitle2: TLabel
      Left = 8
      Top = 30
      Width = 293
      Height = 16
      Alignment = taCenter
      AutoSize = False
      Caption = 'Drinking-water Reservoirs from Entry by Leaching'
    end
    object pnlBar: TPanel
      Left = 8
      Top = 54
      Width = 293
      Height = 6
      BevelOuter = bvNone
      Color = 9526272
      TabOrder = 0
    end
    object lblVersionCaption: TLabel
      Left = 16
      Top = 76
      Width = 39
      Height = 13
      Caption = 'Version:'
    end
    object lblVersion: TLabel
      Left = 96
      Top = 76
      Width = 31
      Height = 13
      Caption = '1.4.2'
    end
    object lblDateCaption: TLabel
      Left = 16
      Top = 96
      Width = 27
      Height = 13
      Caption = 'Date:'
    end
    object lblDate: TLabel
      Left = 96
      Top = 96
      Width = 70
      Height = 13
      Caption = '14 July 2025'
    end
    object lblDesigned: TLabel
      Left = 16
      Top = 116
      Width = 63
      Height = 13
      Caption = 'Designed by:'
    end
    object mmoDesigners1: TMemo
      Left = 96
      Top = 116
      Width = 201
      Height = 44
      Lines.Strings = (
        'A. ter Molsvik'
        'R. Dravemoor')
      ReadOnly = True
      TabStop = False
      TabOrder = 1
    end
    object mmoDesigners2: TMemo
      Left = 96
      Top = 164
      Width = 201
      Height = 44
      Lines.Strings = (
        'Brennhoven water research'
        'and the Vandrel team')
      ReadOnly = True
      TabStop = False
      TabOrder = 2
    end
    object lblLegal: TLabel
      Left = 8
      Top = 240
      Width = 293
      Height = 13
      Alignment = taCenter
      AutoSize = False
      Caption = 'Copyright (c) Brennhoven 2010-2025. All rights reserved.'
    end
  end
  object btnClose: TSpeedButton
    Left = 550
    Top = 284
    Width = 75
    Height = 25
    Caption = 'Close'
    Flat = True
    OnClick = SpeedButton1Click
  end
end
)VANDREL_LAYOUT"},
    {u"CopyProject.layout", uR"VANDREL_LAYOUT(object frmCopyProject: TfrmCopyProject
  Left = 0
  Top = 0
  Width = 426
  Height = 277
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Copy Project'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object grpSource: TGroupBox
    Left = 8
    Top = 8
    Width = 401
    Height = 89
    Caption = ' Make a copy of project: '
    TabOrder = 0
    object lblName: TLabel
      Left = 12
      Top = 24
      Width = 31
      Height = 13
      Caption = 'Name:'
    end
    object lblDesc: TLabel
      Left = 12
      Top = 56
      Width = 57
      Height = 13
      Caption = 'Description:'
    end
    object edtName: TEdit
      Left = 88
      Top = 20
      Width = 301
      Height = 21
      Color = clInfoBk
      ReadOnly = True
      TabStop = False
      TabOrder = 0
    end
    object edtDesc: TEdit
      Left = 88
      Top = 52
      Width = 301
      Height = 21
      Color = clInfoBk
      ReadOnly = True
      TabStop = False
      TabOrder = 1
    end
  end
  object grpNew: TGroupBox
    Left = 8
    Top = 104
    Width = 401
    Height = 89
    Caption = ' to new project: '
    TabOrder = 1
    object lblNameNew: TLabel
      Left = 12
      Top = 24
      Width = 31
      Height = 13
      Caption = 'Name:'
    end
    object lblDescNew: TLabel
      Left = 12
      Top = 56
      Width = 57
      Height = 13
      Caption = 'Description:'
    end
    object edtNameNew: TEdit
      Left = 88
      Top = 20
      Width = 301
      Height = 21
      MaxLength = 20
      TabOrder = 0
      OnChange = edtNameNewChange
    end
    object edtDescNew: TEdit
      Left = 88
      Top = 52
      Width = 301
      Height = 21
      MaxLength = 100
      TabOrder = 1
    end
  end
  object btnOK: TButton
    Left = 252
    Top = 208
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object btnCancel: TButton
    Left = 334
    Top = 208
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
)VANDREL_LAYOUT"},
    {u"FileView.layout", uR"VANDREL_LAYOUT(object frmFileView: TfrmFileView
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'File Viewer'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  WindowState = wsMaximized
  OnActivate = FormActivate
  object reFile: TRichEdit
    Left = 0
    Top = 0
    Width = 784
    Height = 562
    Align = alClient
    Font.Height = -11
    Font.Name = 'Courier New'
    ParentFont = False
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 0
    WordWrap = False
  end
end
)VANDREL_LAYOUT"},
    {u"InputFiles.layout", uR"VANDREL_LAYOUT(object frmInputFiles: TfrmInputFiles
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Input files'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poScreenCenter
  KeyPreview = True
  OnActivate = FormActivate
  OnKeyDown = FormKeyDown
  object pagFiles: TPageControl
    Left = 0
    Top = 0
    Width = 784
    Height = 521
    Align = alClient
    TabOrder = 0
  end
  object pnlButtons: TPanel
    Left = 0
    Top = 521
    Width = 784
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object btnClose: TButton
      Left = 696
      Top = 8
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
      Cancel = True
      Caption = '&Close'
      ModalResult = 2
      TabOrder = 0
    end
  end
end
)VANDREL_LAYOUT"},
    {u"PecPeak.layout", uR"VANDREL_LAYOUT(object frmPecPeak: TfrmPecPeak
  Left = 0
  Top = 0
  Width = 678
  Height = 235
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Edit PEC peak'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnClose = FormClose
  OnCreate = FormCreate
  object grdPec: TVarErozidOvur
    Left = 4
    Top = 4
    Width = 662
    Height = 120
    ColCount = 5
    TabOrder = 0
    Columns = <
      item
        Header = 'FOCUS D3 Crop'
        ReadOnly = True
        Width = 156
      end
      item
        Header = 'Korvalis Crop'
        Editor = edComboList
        Width = 126
      end
      item
        Header = 'PEC_FOCUS_NL,D3 [ug/l] *'
        Editor = edFloat
        Alignment = taRightJustify
        Width = 154
      end
      item
        Header = 'Date peak'
        EditMask = '90-LLL-0000'
        Width = 99
      end
      item
        Header = 'Caused by'
        Editor = edComboList
        Width = 115
      end>
    OnColChanging = grdPecColChanging
    OnRowChanging = grdPecRowChanging
  end
  object lblNote1: TLabel
    Left = 4
    Top = 128
    Width = 662
    Height = 13
    AutoSize = False
    Caption = '* Please check that PEC_FOCUS_NL,D3 has been calculated with the compound properties currently stored in the VORN database. Only '
  end
  object lblNote2: TLabel
    Left = 4
    Top = 141
    Width = 662
    Height = 13
    AutoSize = False
    Caption = 'then VANDREL will continue the calculation of the PEC in the drinking water abstraction points in a consistent way, i.e. by using the same '
  end
  object lblNote3: TLabel
    Left = 4
    Top = 154
    Width = 662
    Height = 13
    AutoSize = False
    Caption = 'compound properties as FOCUS_MACRO and MIRETH did.'
  end
  object btnOK: TButton
    Left = 510
    Top = 172
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object btnCancel: TButton
    Left = 591
    Top = 172
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
end
)VANDREL_LAYOUT"},
    {u"ProjectSummary.layout", uR"VANDREL_LAYOUT(object fraProjectSummary: TfraProjectSummary
  Left = 0
  Top = 0
  Width = 405
  Height = 178
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentFont = False
  TabOrder = 0
  object GroupBox1: TGroupBox
    Left = 0
    Top = 0
    Width = 405
    Height = 178
    Align = alClient
    Caption = ' TRAVO project: '
    TabOrder = 0
    object lblName: TLabel
      Left = 8
      Top = 20
      Width = 31
      Height = 13
      Caption = 'Name:'
    end
    object lblDescription: TLabel
      Left = 8
      Top = 44
      Width = 57
      Height = 13
      Caption = 'Description:'
    end
    object lblCreated: TLabel
      Left = 8
      Top = 108
      Width = 41
      Height = 13
      Caption = 'created:'
    end
    object lblModified: TLabel
      Left = 224
      Top = 108
      Width = 44
      Height = 13
      Anchors = [akTop, akRight]
      Caption = 'modified:'
    end
    object lblPath: TLabel
      Left = 8
      Top = 132
      Width = 26
      Height = 13
      Caption = 'Path:'
    end
    object lblSubstance: TLabel
      Left = 8
      Top = 156
      Width = 52
      Height = 13
      Caption = 'Substance:'
    end
    object txtName: TStaticText
      Left = 72
      Top = 18
      Width = 325
      Height = 17
      Anchors = [akLeft, akTop, akRight]
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 0
    end
    object mmoDescription: TMemo
      Left = 72
      Top = 42
      Width = 325
      Height = 57
      Anchors = [akLeft, akTop, akRight]
      ParentColor = True
      ReadOnly = True
      TabStop = False
      TabOrder = 1
    end
    object txtCreated: TStaticText
      Left = 72
      Top = 106
      Width = 129
      Height = 17
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 2
    end
    object txtModified: TStaticText
      Left = 272
      Top = 106
      Width = 125
      Height = 17
      Anchors = [akTop, akRight]
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 3
    end
    object txtPath: TStaticText
      Left = 72
      Top = 130
      Width = 325
      Height = 17
      Anchors = [akLeft, akTop, akRight]
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 4
    end
    object txtSubstance: TStaticText
      Left = 72
      Top = 154
      Width = 325
      Height = 17
      Anchors = [akLeft, akTop, akRight]
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 5
    end
  end
end
)VANDREL_LAYOUT"},
    {u"Results.layout", uR"VANDREL_LAYOUT(object frmResults: TfrmResults
  Left = 0
  Top = 0
  Width = 426
  Height = 458
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Summary results'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  object lblScale: TLabel
    Left = 8
    Top = 400
    Width = 100
    Height = 13
    AutoSize = False
    Visible = False
  end
  inline fraProjectSummary1: TfraProjectSummary
    Left = 4
    Top = 4
    Width = 405
    Height = 178
    TabOrder = 0
  end
  object grdAbsPoints: TVarErozidOvur
    Left = 4
    Top = 188
    Width = 405
    Height = 195
    ColCount = 2
    TabOrder = 1
    Columns = <
      item
        FloatFormat = '%.2f'
        ReadOnly = True
        Width = 200
      end
      item
        FloatFormat = '%.2f'
        ReadOnly = True
        Width = 190
      end>
  end
  object btnShowReport: TButton
    Left = 4
    Top = 392
    Width = 100
    Height = 25
    Caption = 'Show report'
    TabOrder = 2
    OnClick = btnShowReportClick
  end
  object btnKOMwarning: TButton
    Left = 112
    Top = 392
    Width = 100
    Height = 25
    Caption = 'Show warning'
    TabOrder = 3
    OnClick = btnKOMwarningClick
  end
  object btnClose: TButton
    Left = 309
    Top = 392
    Width = 100
    Height = 25
    Cancel = True
    Caption = '&Close'
    TabOrder = 4
    OnClick = btnCloseClick
  end
end
)VANDREL_LAYOUT"},
    {u"Splash.layout", uR"VANDREL_LAYOUT(object frmSplash: TfrmSplash
  Left = 0
  Top = 0
  Width = 358
  Height = 358
  BorderIcons = []
  BorderStyle = bsNone
  Caption = 'V A N D R E L'
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  object pnlSplash: TPanel
    Left = 0
    Top = 0
    Width = 358
    Height = 358
    Align = alClient
    BevelOuter = bvNone
    Color = 9526016
    TabOrder = 0
    object imgProduct: TImage
      Left = 29
      Top = 12
      Width = 300
      Height = 300
      Proportional = True
      Stretch = True
    end
    object lblDateVersion: TLabel
      Left = 8
      Top = 316
      Width = 342
      Height = 13
      Alignment = taRightJustify
      AutoSize = False
      Caption = '<date and version>'
      Font.Color = clWhite
      Font.Height = -11
      Font.Name = 'Tahoma'
      ParentFont = False
    end
    object lblLegal: TLabel
      Left = 8
      Top = 336
      Width = 342
      Height = 13
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'Copyright (c) Brennhoven 2010-2025. All rights reserved.'
      Font.Color = clWhite
      Font.Height = -11
      Font.Name = 'Tahoma'
      ParentFont = False
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 1500
  end
end
)VANDREL_LAYOUT"},
    {u"UserWizard.layout", uR"VANDREL_LAYOUT(object frmUserWizard: TfrmUserWizard
  Left = 0
  Top = 0
  Width = 700
  Height = 414
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Wizard'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  KeyPreview = True
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  object pagPages: TPageControl
    Left = 0
    Top = 0
    Width = 692
    Height = 340
    TabOrder = 0
    OnChange = pagPagesChange
    OnChanging = pagPagesChanging
    object TabSheet1: TTabSheet
      inline fraTRAVOProject1: TfraProjectSummary
        Left = 4
        Top = 4
        Width = 676
        Height = 178
        TabOrder = 0
      end
      object lblSelect: TLabel
        Left = 8
        Top = 192
        Width = 120
        Height = 13
        Caption = 'Select a MIRETH-project:'
      end
      object cmbTravoProjects: TComboBox
        Left = 8
        Top = 210
        Width = 400
        Height = 21
        Style = csDropDownList
        TabOrder = 1
        OnChange = cmbTravoProjectsChange
      end
      object lblOnlyNonFocus: TLabel
        Left = 8
        Top = 238
        Width = 400
        Height = 13
        Caption = '(only non-FOCUS projects containing D3 scenarios are shown)'
      end
    end
    object TabSheet2: TTabSheet
      inline fraTRAVOProject2: TfraProjectSummary
        Left = 4
        Top = 4
        Width = 676
        Height = 178
        TabOrder = 0
      end
      object grdCrops: TVarErozidOvur
        Left = 4
        Top = 186
        Width = 676
        Height = 126
        ColCount = 5
        TabOrder = 1
        Columns = <
          item
            Header = 'FOCUS D3 Crop'
            ReadOnly = True
            Width = 168
          end
          item
            Header = 'Korvalis Crop'
            Editor = edComboList
            Width = 187
          end
          item
            Header = '# Appls'
            ReadOnly = True
            Width = 86
          end
          item
            Header = 'Appl. rate [kg/ha]'
            ReadOnly = True
            Width = 107
          end
          item
            Header = 'Appl. date'
            ReadOnly = True
            Width = 99
          end>
        OnColChanging = grdCropsColChanging
        OnRowChanging = grdCropsRowChanging
      end
    end
    object TabSheet3: TTabSheet
      inline fraTRAVOProject3: TfraProjectSummary
        Left = 4
        Top = 4
        Width = 676
        Height = 178
        TabOrder = 0
      end
      object grdPec: TVarErozidOvur
        Left = 4
        Top = 186
        Width = 676
        Height = 102
        ColCount = 5
        TabOrder = 1
        Columns = <
          item
            Header = 'FOCUS D3 Crop'
            ReadOnly = True
            Width = 156
          end
          item
            Header = 'Korvalis Crop'
            Editor = edComboList
            ReadOnly = True
            Width = 126
          end
          item
            Header = 'PEC_FOCUS_NL,D3 [ug/l] *'
            Editor = edFloat
            Alignment = taRightJustify
            Width = 154
          end
          item
            Header = 'Date peak'
            EditMask = '90-LLL-0000'
            Width = 99
          end
          item
            Header = 'Caused by'
            Editor = edComboList
            DropDownCount = 3
            Width = 115
          end>
        ShowHint = True
        OnGridHint = grdPecGridHint
      end
      object lblNote1: TLabel
        Left = 4
        Top = 292
        Width = 676
        Height = 13
        AutoSize = False
        Caption = '* Please check that PEC_FOCUS_NL,D3 has been calculated with the compound properties currently stored in the VORN database. Only '
      end
      object lblNote2: TLabel
        Left = 4
        Top = 305
        Width = 676
        Height = 13
        AutoSize = False
        Caption = 'then VANDREL will continue the calculation of the PEC in the drinking water abstraction points in a consistent way, i.e. by using the same '
      end
      object lblNote3: TLabel
        Left = 4
        Top = 318
        Width = 676
        Height = 13
        AutoSize = False
        Caption = 'compound properties as FOCUS_MACRO and MIRETH did.'
      end
    end
    object TabSheet4: TTabSheet
      OnShow = TabSheet4Show
      inline fraTRAVOProject4: TfraProjectSummary
        Left = 4
        Top = 4
        Width = 676
        Height = 178
        TabOrder = 0
      end
      object grpProject: TGroupBox
        Left = 4
        Top = 190
        Width = 676
        Height = 89
        Caption = ' VANDREL project '
        TabOrder = 1
        object lblName: TLabel
          Left = 12
          Top = 24
          Width = 31
          Height = 13
          Caption = 'Name:'
        end
        object lblDescription: TLabel
          Left = 12
          Top = 56
          Width = 57
          Height = 13
          Caption = 'Description:'
        end
        object edtName: TEdit
          Left = 88
          Top = 20
          Width = 200
          Height = 21
          MaxLength = 20
          TabOrder = 0
          OnChange = edtNameChange
        end
        object edtDescription: TEdit
          Left = 88
          Top = 52
          Width = 576
          Height = 21
          MaxLength = 100
          TabOrder = 1
        end
      end
    end
  end
  object btnCancel: TButton
    Left = 356
    Top = 350
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 1
  end
  object btnBack: TButton
    Left = 440
    Top = 350
    Width = 75
    Height = 25
    Caption = '< Back'
    TabOrder = 2
    OnClick = btnBackClick
  end
  object btnNext: TButton
    Left = 520
    Top = 350
    Width = 75
    Height = 25
    Caption = 'Next >'
    Enabled = False
    TabOrder = 3
    OnClick = btnNextClick
  end
  object btnFinish: TButton
    Left = 604
    Top = 350
    Width = 75
    Height = 25
    Caption = 'Finish'
    Default = True
    Enabled = False
    TabOrder = 4
    OnClick = btnFinishClick
  end
end
)VANDREL_LAYOUT"},
    {u"Main.layout", uR"VANDREL_LAYOUT(object frmMain: TfrmMain
  Left = 0
  Top = 0
  Width = 660
  Height = 320
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'VANDREL'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Menu = MainMenu1
  Position = poScreenCenter
  ShowHint = True
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = btnExitClick
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object UserManual: TMenuItem
        Caption = 'User Manual'
        OnClick = UserManualClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Emailadress1: TMenuItem
        Caption = 'Email to User Support'
        OnClick = Emailadress1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object VANDRELwebsite1: TMenuItem
        Caption = 'VANDREL website'
        OnClick = VANDRELwebsite1Click
      end
      object FOCUSwebsite1: TMenuItem
        Caption = 'FOCUS website'
        OnClick = FOCUSwebsite1Click
      end
      object TRAVOwebsite1: TMenuItem
        Caption = 'TRAVO website'
        OnClick = TRAVOwebsite1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object About1: TMenuItem
        Caption = '&About VANDREL...'
        OnClick = About1Click
      end
    end
  end
  object lblScaleFactor: TLabel
    Left = 8
    Top = 260
    Width = 100
    Height = 13
    AutoSize = False
    Caption = 'label to determine scale factor'
    Visible = False
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 652
    Height = 273
    Align = alClient
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsBold]
    HotTrack = True
    ParentFont = False
    TabOrder = 0
    TabWidth = 90
    object tsActions: TTabSheet
      Caption = ' Actions '
      object btnUserWizard: TSpeedButton
        Left = 16
        Top = 16
        Width = 250
        Height = 44
        Caption = 'Wizard'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnUserWizardClick
      end
      object lblUserWizard: TLabel
        Left = 280
        Top = 31
        Width = 300
        Height = 13
        Caption = 'Generate new VANDREL project'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
      object btnProjects: TSpeedButton
        Left = 16
        Top = 72
        Width = 250
        Height = 44
        Caption = 'View Projects '
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnProjectsClick
      end
      object lblProjects: TLabel
        Left = 280
        Top = 87
        Width = 300
        Height = 13
        Caption = 'View VANDREL projects, run drinking water tool and view results'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
      object btnExit: TSpeedButton
        Left = 16
        Top = 128
        Width = 250
        Height = 44
        Caption = 'Exit'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnExitClick
      end
      object lblExit: TLabel
        Left = 280
        Top = 143
        Width = 300
        Height = 13
        Caption = 'Exit VANDREL'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
    end
    object tsInformation: TTabSheet
      Caption = ' Information '
      object btmMaps: TSpeedButton
        Left = 16
        Top = 16
        Width = 250
        Height = 44
        Caption = 'Maps intake areas'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btmMapsClick
      end
      object lblMaps: TLabel
        Left = 280
        Top = 31
        Width = 300
        Height = 13
        Caption = 'Maps of abstraction points in the Netherlands and their intake areas'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
      object btnAbstractInfo: TSpeedButton
        Left = 16
        Top = 72
        Width = 250
        Height = 44
        Caption = 'Surface areas of intake areas'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnAbstractInfoClick
      end
      object lblAbstractInfo: TLabel
        Left = 280
        Top = 87
        Width = 300
        Height = 13
        Caption = 'Surface areas of intake areas'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
      object btnCropGrouping: TSpeedButton
        Left = 16
        Top = 128
        Width = 250
        Height = 44
        Caption = 'Crop groupings'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnCropGroupingClick
      end
      object lblCropGrouping: TLabel
        Left = 280
        Top = 143
        Width = 300
        Height = 13
        Caption = 'Crop groupings used in FOCUS and Korvalis and crop acreages'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
      object btnMapD3: TSpeedButton
        Left = 16
        Top = 184
        Width = 250
        Height = 44
        Caption = 'Map D3 scenario'
        Flat = True
        Font.Height = -13
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        Layout = blGlyphLeft
        Margin = 8
        Spacing = 8
        ParentFont = False
        OnClick = btnMapD3Click
      end
      object lblMapD3: TLabel
        Left = 280
        Top = 199
        Width = 300
        Height = 13
        Caption = 'Map of FOCUS D3 surface water scenario'
        Font.Height = -11
        Font.Name = 'Tahoma'
        ParentFont = False
      end
    end
  end
end
)VANDREL_LAYOUT"},
    {u"ProjectList.layout", uR"VANDREL_LAYOUT(object frmDWProjects: TfrmDWProjects
  Left = 0
  Top = 0
  Width = 796
  Height = 591
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Overview of VANDREL projects'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  ShowHint = True
  OnActivate = FormActivate
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object grdProjects: TDBGrid
    Left = 8
    Top = 8
    Width = 772
    Height = 185
    Color = clInfoBk
    TabOrder = 0
    Columns = <
      item
        FieldName = 'Name'
        Width = 125
      end
      item
        FieldName = 'Description'
        Width = 330
      end
      item
        FieldName = 'CreationDate'
        Title.Caption = 'Created'
        Width = 135
      end
      item
        FieldName = 'ModificationDate'
        Title.Caption = 'Modified'
        Width = 135
      end>
  end
  object DBNavigator1: TDBNavigator
    Left = 8
    Top = 198
    Width = 125
    Height = 25
    VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbDelete]
    ShowHint = True
    TabOrder = 1
  end
  object btnCopy: TButton
    Left = 660
    Top = 198
    Width = 120
    Height = 25
    Caption = 'Copy project'
    TabOrder = 2
    OnClick = btnCopyClick
  end
  object grpRuns: TGroupBox
    Left = 8
    Top = 230
    Width = 772
    Height = 305
    Caption = ' Selected VANDREL project '
    TabOrder = 3
    object lblName: TLabel
      Left = 12
      Top = 24
      Width = 60
      Height = 13
      Caption = 'Name:'
    end
    object txtName: TStaticText
      Left = 88
      Top = 22
      Width = 270
      Height = 17
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 0
    end
    object lblDescription: TLabel
      Left = 12
      Top = 48
      Width = 60
      Height = 13
      Caption = 'Description:'
    end
    object mmoDescription: TMemo
      Left = 88
      Top = 46
      Width = 270
      Height = 45
      ParentColor = True
      ReadOnly = True
      TabStop = False
      TabOrder = 1
    end
    object lblCreated: TLabel
      Left = 12
      Top = 100
      Width = 60
      Height = 13
      Caption = 'created:'
    end
    object txtCreated: TStaticText
      Left = 88
      Top = 98
      Width = 100
      Height = 17
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 2
    end
    object lblModified: TLabel
      Left = 196
      Top = 100
      Width = 60
      Height = 13
      Caption = 'modified:'
    end
    object txtModified: TStaticText
      Left = 258
      Top = 98
      Width = 100
      Height = 17
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 3
    end
    object lblPath: TLabel
      Left = 12
      Top = 124
      Width = 60
      Height = 13
      Caption = 'Path:'
    end
    object txtPath: TStaticText
      Left = 88
      Top = 122
      Width = 270
      Height = 17
      AutoSize = False
      BorderStyle = sbsSunken
      ShowHint = True
      TabOrder = 4
    end
    object lblSubstance: TLabel
      Left = 12
      Top = 150
      Width = 60
      Height = 13
      Caption = 'Substance:'
    end
    object cbxSubstanceCode: TComboBox
      Left = 88
      Top = 146
      Width = 170
      Height = 21
      Style = csDropDownList
      TabOrder = 5
      OnChange = cbxSubstanceCodeChange
    end
    object btnSubstances: TButton
      Left = 264
      Top = 145
      Width = 94
      Height = 23
      Caption = 'Edit substance...'
      TabOrder = 6
      OnClick = btnSubstancesClick
    end
    object btnRefinements: TButton
      Left = 88
      Top = 178
      Width = 130
      Height = 25
      Caption = 'Edit Refinements...'
      TabOrder = 7
      OnClick = btnRefinementsClick
    end
    object btnPecPeak: TButton
      Left = 228
      Top = 178
      Width = 130
      Height = 25
      Caption = 'Edit PEC peak...'
      TabOrder = 8
      OnClick = btnPecPeakClick
    end
    object btnCreateView: TButton
      Left = 12
      Top = 220
      Width = 170
      Height = 33
      Caption = 'Create && View input files'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 9
      OnClick = btnCreateViewClick
    end
    object btnCreateCalc: TButton
      Left = 188
      Top = 220
      Width = 170
      Height = 33
      Caption = 'Create input files && Calculate'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 10
      OnClick = btnCreateCalcClick
    end
    object btnResults: TButton
      Left = 12
      Top = 260
      Width = 170
      Height = 33
      Caption = 'View results'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 11
      OnClick = btnResultsClick
    end
    object btnExplore: TButton
      Left = 188
      Top = 260
      Width = 170
      Height = 33
      Caption = 'Explore project directory'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 12
      OnClick = btnExploreClick
    end
    inline fraTRAVOProject: TfraProjectSummary
      Left = 372
      Top = 20
      Width = 388
      Height = 178
      TabOrder = 13
    end
  end
  object BitBtn1: TBitBtn
    Left = 680
    Top = 542
    Width = 100
    Height = 25
    Cancel = True
    Caption = '&Close'
    ModalResult = 2
    TabOrder = 4
  end
end
)VANDREL_LAYOUT"},
    {u"CropAreas.layout", uR"VANDREL_LAYOUT(object fraCropAreas: TfraCropAreas
  Left = 0
  Top = 0
  Width = 760
  Height = 290
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentFont = False
  TabOrder = 0
  object grdCropAreas: TVarErozidOvur
    Left = 0
    Top = 0
    Width = 760
    Height = 290
    Align = alClient
    TabOrder = 0
  end
end
)VANDREL_LAYOUT"},
    {u"RCA.layout", uR"VANDREL_LAYOUT(object fraRCA: TfraRCA
  Left = 0
  Top = 0
  Width = 760
  Height = 290
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentFont = False
  TabOrder = 0
  object grdAbsPoints1: TVarErozidOvur
    Left = 0
    Top = 0
    Width = 760
    Height = 290
    Align = alClient
    ColCount = 5
    TabOrder = 0
    Columns = <
      item
        ReadOnly = True
        Width = 10
      end
      item
        Header = 'Abstraction Point'
        ReadOnly = True
        Width = 300
      end
      item
        Header = 'Korvalis Crop'
        Alignment = taCenter
        ReadOnly = True
        Width = 125
      end
      item
        Header = 'Market Share'
        Editor = edFloat
        Alignment = taRightJustify
        Width = 125
      end
      item
        Header = 'RCA'
        Alignment = taRightJustify
        ReadOnly = True
        Width = 125
      end>
  end
end
)VANDREL_LAYOUT"},
    {u"Refinements.layout", uR"VANDREL_LAYOUT(object frmRefinements: TfrmRefinements
  Left = 0
  Top = 0
  Width = 788
  Height = 577
  Caption = 'Refinements'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnClose = FormClose
  OnCreate = FormCreate
  OnShow = FormShow
  inline fraProjectSummary1: TfraProjectSummary
    Left = 4
    Top = 4
    Width = 405
    Height = 178
    TabOrder = 0
  end
  object gbCropArcreage: TGroupBox
    Left = 416
    Top = 4
    Width = 356
    Height = 178
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 1
    object lblComments: TLabel
      Left = 12
      Top = 70
      Width = 54
      Height = 13
      Caption = 'comments:'
    end
    object radDefault: TRadioButton
      Left = 12
      Top = 16
      Width = 120
      Height = 17
      Caption = 'default data'
      Checked = True
      TabOrder = 0
      OnClick = radDefaultClick
    end
    object radFile: TRadioButton
      Left = 12
      Top = 40
      Width = 49
      Height = 17
      Caption = 'file:'
      TabOrder = 1
      OnClick = radFileClick
    end
    object txtFileName: TStaticText
      Left = 64
      Top = 40
      Width = 252
      Height = 17
      Anchors = [akLeft, akTop, akRight]
      AutoSize = False
      BorderStyle = sbsSunken
      TabOrder = 2
    end
    object btnBrowse: TButton
      Left = 322
      Top = 37
      Width = 24
      Height = 21
      Anchors = [akTop, akRight]
      Caption = '...'
      TabOrder = 3
      Visible = False
      OnClick = btnBrowseClick
    end
    object mmComments: TMemo
      Left = 12
      Top = 86
      Width = 334
      Height = 84
      Anchors = [akLeft, akTop, akRight]
      ReadOnly = True
      ScrollBars = ssBoth
      TabOrder = 4
      WordWrap = False
    end
  end
  object pagPages: TPageControl
    Left = 4
    Top = 188
    Width = 768
    Height = 314
    Anchors = [akLeft, akTop, akRight, akBottom]
    HotTrack = True
    TabOrder = 2
    TabWidth = 150
    OnChange = pagPagesChange
    object tabAreas: TTabSheet
      Caption = 'Crop Acreage'
      inline fraCropAreas1: TfraCropAreas
        Left = 0
        Top = 0
        Width = 760
        Height = 286
        Align = alClient
        TabOrder = 0
      end
    end
    object tabADF: TTabSheet
      Caption = 'Additional Dilution Factors'
      object grdADF: TVarErozidOvur
        Left = 0
        Top = 0
        Width = 760
        Height = 286
        Align = alClient
        ColCount = 2
        TabOrder = 0
        Columns = <
          item
            Header = 'Abstraction Point'
            ReadOnly = True
            Width = 300
          end
          item
            Header = 'Additional Dilution Factor'
            Editor = edFloat
            Alignment = taRightJustify
            Width = 150
          end>
      end
    end
    object tabRCA: TTabSheet
      Caption = 'Other Refinements'
      inline fraRCA1: TfraRCA
        Left = 0
        Top = 0
        Width = 760
        Height = 286
        Align = alClient
        TabOrder = 0
      end
    end
  end
  object btnCancel: TButton
    Left = 608
    Top = 510
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
  object btnClose: TButton
    Left = 689
    Top = 510
    Width = 83
    Height = 25
    Anchors = [akRight, akBottom]
    Caption = 'Save and Close'
    Default = True
    TabOrder = 4
    OnClick = btnCloseClick
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = '.CropArea'
    Filter = 'Crop-Area files|*.CropArea'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
    Title = 'Select Crop-Area file...'
  end
end
)VANDREL_LAYOUT"},
    {u"CropGroupingInfo.layout", uR"VANDREL_LAYOUT(object frmCropGroupingInfo: TfrmCropGroupingInfo
  Left = 0
  Top = 0
  Width = 874
  Height = 546
  Caption = 'Information - Crop groupings'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  object pagPages: TPageControl
    Left = 4
    Top = 4
    Width = 858
    Height = 468
    Anchors = [akLeft, akTop, akRight, akBottom]
    TabOrder = 0
    object tabCorrespondence: TTabSheet
      Caption = 'Correspondence between crop groupings'
      object lblNote: TLabel
        Left = 8
        Top = 8
        Width = 830
        Height = 13
        Caption = 'Because the number of D3 crops and Korvalis crop groupings is limited some crop correspondences may not seem logic. For more information, refer to Appendix 26 of Dravemoor et al (2008).'
      end
      object grdCrops: TDBGrid
        Left = 8
        Top = 28
        Width = 834
        Height = 406
        Anchors = [akLeft, akTop, akRight, akBottom]
        TabOrder = 0
        Columns = <
          item
            FieldName = 'FOCUScrop'
          end
          item
            FieldName = 'Korvaliscrop'
          end
          item
            FieldName = 'KorvaliscropNL'
          end
          item
            FieldName = 'CropID'
          end>
      end
    end
    object tabAcreage: TTabSheet
      Caption = 'Crop acreage'
      inline fraCropAreas1: TfraCropAreas
        Left = 0
        Top = 0
        Width = 850
        Height = 440
        Align = alClient
        TabOrder = 0
      end
    end
  end
  object btnClose: TButton
    Left = 787
    Top = 480
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Cancel = True
    Caption = '&Close'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object dsCrops: TDataSource
  end
end
)VANDREL_LAYOUT"},
    {u"MapsIntake.layout", uR"VANDREL_LAYOUT(object frmMapsIntake: TfrmMapsIntake
  Left = 0
  Top = 0
  Width = 644
  Height = 591
  Caption = 'Maps intake areas'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  KeyPreview = True
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnKeyDown = FormKeyDown
  OnResize = FormResize
  OnShow = FormShow
  object pagPages: TPageControl
    Left = 0
    Top = 0
    Width = 636
    Height = 564
    Align = alClient
    TabOrder = 0
    object tabAbstractionPoints: TTabSheet
      Caption = 'Abstraction points'
      object lblSource: TLabel
        Left = 0
        Top = 0
        Width = 628
        Height = 18
        Align = alTop
        AutoSize = False
        Caption = '  source: Ministry of Transport, Public Works and Water Management'
        Layout = tlCenter
      end
      object sbAbstractionPoints: TScrollBox
        Left = 0
        Top = 18
        Width = 628
        Height = 518
        Align = alClient
        TabOrder = 0
        object imgAbstractionPoints: TImage
          Left = 0
          Top = 0
          Width = 624
          Height = 514
          Align = alClient
          Center = True
          Proportional = True
          ShowHint = True
          Stretch = True
          OnClick = imgAbstractionPointsClick
        end
      end
    end
    object tabIntakeAreas: TTabSheet
      Caption = 'Intake areas'
      object pnlArea: TPanel
        Left = 0
        Top = 0
        Width = 628
        Height = 33
        Align = alTop
        BevelOuter = bvNone
        TabOrder = 0
        object lblSelect: TLabel
          Left = 8
          Top = 10
          Width = 60
          Height = 13
          Caption = 'Select area:'
        end
        object cmbIntakePoints: TComboBox
          Left = 80
          Top = 6
          Width = 360
          Height = 21
          Style = csDropDownList
          TabOrder = 0
          OnChange = cmbIntakePointsChange
        end
      end
      object imgIntakeArea: TImage
        Left = 0
        Top = 33
        Width = 628
        Height = 503
        Align = alClient
        Center = True
        Proportional = True
        Stretch = True
      end
      object pnlSpacer: TPanel
        Left = 309
        Top = 33
        Width = 10
        Height = 503
        BevelOuter = bvNone
        TabOrder = 1
        Visible = False
      end
      object imgSubarea: TImage
        Left = 319
        Top = 33
        Width = 309
        Height = 503
        Center = True
        Proportional = True
        Stretch = True
        Visible = False
      end
    end
  end
end
)VANDREL_LAYOUT"},
    {u"InfoSurfaceAreas.layout", uR"VANDREL_LAYOUT(object frmInfoSurfaceAreas: TfrmInfoSurfaceAreas
  Left = 0
  Top = 0
  Width = 338
  Height = 314
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Information - surface areas of intake areas'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnShow = FormShow
  object grdAreas: TDBGrid
    Left = 8
    Top = 8
    Width = 314
    Height = 220
    TabOrder = 0
    Columns = <
      item
        FieldName = 'Caption'
        Title.Caption = 'Abstraction Point'
        Width = 180
      end
      item
        Alignment = taRightJustify
        FieldName = 'DefaultArea'
        Title.Caption = 'Intake Area (ha)'
        Width = 90
      end>
  end
  object btnBrakel: TButton
    Left = 8
    Top = 240
    Width = 100
    Height = 25
    Caption = 'Details Brakel'
    TabOrder = 1
    OnClick = btnBrakelClick
  end
  object btnClose: TButton
    Left = 247
    Top = 240
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Close'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object dsAbstractionPoints: TDataSource
  end
end
)VANDREL_LAYOUT"},
    {u"MapD3Scenario.layout", uR"VANDREL_LAYOUT(object frmMapD3Scenario: TfrmMapD3Scenario
  Left = 0
  Top = 0
  Width = 617
  Height = 444
  Caption = 'Map D3 Scenario'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  KeyPreview = True
  Position = poOwnerFormCenter
  OnActivate = FormActivate
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object imgMap: TImage
    Left = 0
    Top = 0
    Width = 609
    Height = 417
    Align = alClient
    Center = True
    Proportional = True
    Stretch = True
  end
end
)VANDREL_LAYOUT"},
};
} // namespace

const char16_t* EmbeddedLayoutText(const String& FileName) {
    for (const TEmbeddedLayout& Layout : Layouts)
        if (FileName == Layout.Name) return Layout.Text;
    return nullptr;
}
